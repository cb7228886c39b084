#pragma once

namespace Velmora {

// Operations on dictionaries (any sequence of key-value pairs).
struct DictionaryExt {
    // The position, from 0, of the entry with `key` in the dictionary's enumeration order
    // (insertion order for a dictionary that keeps it); -1 when the key is absent.
    template <class Dictionary, class Key>
    static int IndexOf(const Dictionary& dictionary, const Key& key) {
        int index = 0;
        for (const auto& entry : dictionary) {
            if (entry.first == key)
                return index;
            ++index;
        }
        return -1;
    }
};

}  // namespace Velmora
