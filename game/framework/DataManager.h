#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/storage/TextAsset.h"
#include "game/framework/ScriptableBase.h"

namespace Velmora {

// Records that the store can match: `a.CompareTo(b) == 1` means the same record.
template <class T>
concept MatchableRecord = requires(const T& a, const T& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
};

// Manager asset: keeps lists of plain records as JSON files in the data folder, one file per
// record type (or per caller-given name), each an object whose key "name" holds the array of
// records, optionally scrambled with the key word. It can also read texts shipped with the game.
//
// The file of record type T is "<fileName>.json", or "<T's name>.json" when fileName is empty
// (GameData.json for the saved game). A file name that would leave the data folder is refused.
// Every write replaces the whole file atomically, so a crash leaves the old or the new file.
// Failures never pass for success: reads give nothing, writes give false, and `lastError`
// says why.
//
// The records' own file text comes from two functions of the record's namespace, found by
// argument-dependent lookup where a template below is used (the header declaring them is
// included there):
//   void WriteRecordsFile(std::span<const T> records, bool prettyPrint, std::string& out);
//   bool ReadRecordsFile(std::string_view text, std::vector<T>& records, std::string* error);
class DataManager : public ScriptableBase {
public:
    // The key word of the scrambling; any fixed text works as long as reads use the same one.
    static constexpr std::string_view kDefaultKeyWord = "Velmora";
    std::string keyWord{kDefaultKeyWord};

    // The file path computed by the most recent operation (empty for a refused name).
    std::string dataPath;
    // What went wrong in the most recent operation; empty when nothing did.
    std::string lastError;

    void Initialize() override {}

    // "GameData.json" for GameData and an empty name; "<fileName>.json" otherwise.
    template <class T>
    static std::string FileNameOf(std::string_view fileName = {});

    template <class T>
    bool HasJSONData(std::string_view fileName = {});
    // True when no file remains (also when there was none).
    template <class T>
    bool DeleteJSONData(std::string_view fileName = {});

    // The stored records in order; nothing for a missing file or resource, an empty text, or a
    // text that is not such a document.
    template <class T>
    std::optional<std::vector<T>> ReadJson(bool readFromResources, bool decrypt,
                                           std::string_view fileName = {});
    template <class T>
    std::optional<std::vector<T>> ReadJson(const engine::TextAsset* jsonTextAsset, bool decrypt);
    // The first stored record that matches `data`.
    template <MatchableRecord T>
    std::optional<T> ReadJson(const T& data, bool readFromResources, bool decrypt,
                              std::string_view fileName = {});

    // Replaces the file by [newData] (append false) or adds newData after the stored records.
    template <class T>
    bool WriteJson(const T& newData, bool append, bool writeToResources, bool encrypt,
                   std::string_view fileName = {});
    // The same for a list of records.
    template <class T>
    bool WriteJson(const std::vector<T>& newData, bool append, bool writeToResources, bool encrypt,
                   std::string_view fileName = {});
    // Writes [data, then the stored records]: the new record comes first.
    template <class T>
    bool WriteJson(const T& data, bool writeToResources, bool encrypt,
                   std::string_view fileName = {});
    template <class T>
    bool WriteJson(const T& data, bool writeToResources, bool encrypt, const char* fileName) {
        return WriteJson(data, writeToResources, encrypt, std::string_view(fileName));
    }

    // Removes every stored record that matches one of `records`; returns how many were
    // removed (0 leaves the file untouched), or -1 when the shorter list could not be written.
    template <MatchableRecord T>
    int RemoveFromJson(bool readFromResources, bool decrypt, std::string_view fileName,
                       const std::vector<T>& records);
    template <MatchableRecord T>
    int RemoveAllFromJson(bool readFromResources, bool decrypt, std::string_view fileName,
                          const std::vector<T>& records) {
        return RemoveFromJson(readFromResources, decrypt, fileName, records);
    }
    // Replaces the stored records that match oldData by newData (appended at the end, also
    // when nothing matched); false when there is no stored list or it could not be written.
    template <MatchableRecord T>
    bool UpdateDataFromJson(const T& oldData, const T& newData, bool readFromResources,
                            bool hasEncryption, std::string_view fileName = {});

    // Each UTF-16 code unit shifted by the sum of the key word's character codes, then UTF-8,
    // then Base64; code units that end up as lone surrogates become U+FFFD.
    static std::string Scramble(std::string_view text, std::string_view keyWord);
    // The reverse; nothing for a text that is not Base64.
    static std::optional<std::string> Unscramble(std::string_view text, std::string_view keyWord);

private:
    static std::string TypeName(const std::type_info& type);
    // Sets dataPath; false (with lastError) for a refused name.
    bool Locate(const std::string& name);
    bool Exists(const std::string& name);
    bool Delete(const std::string& name);
    // The text of the file or resource (unscrambled when asked); nothing when missing, empty,
    // unreadable or not unscramblable, with `present` telling whether a file or resource
    // existed at all.
    std::optional<std::string> ReadText(const std::string& name, bool fromResources, bool decrypt,
                                        bool* present = nullptr);
    bool WriteText(const std::string& name, std::string_view text, bool encrypt);
    // The records' pretty-printed file text, in writeBuffer_.
    template <class T>
    std::string_view Serialise(std::span<const T> records);
    bool RefuseResources(bool fromResources, std::string_view line);
    // The file a WriteJson goes to; nothing (with lastError) for a refused name or a write into
    // the resources.
    template <class T>
    std::optional<std::string> BeginWrite(std::string_view fileName, bool writeToResources);
    void Fail(std::string message);

    template <class T>
    std::optional<std::vector<T>> Parse(const std::optional<std::string>& text);
    // The stored list for an appending write: empty for a missing or empty file, nothing for a
    // file that cannot be read (so that it is never replaced by mistake).
    template <class T>
    std::optional<std::vector<T>> StoredForAppend(const std::string& name, bool decrypt);

    // Holds the text of the latest write, so that each save reuses the storage of the last.
    std::string writeBuffer_;
};

template <class T>
std::string_view DataManager::Serialise(std::span<const T> records) {
    WriteRecordsFile(records, true, writeBuffer_);
    return writeBuffer_;
}

template <class T>
std::string DataManager::FileNameOf(std::string_view fileName) {
    std::string base = fileName.empty() ? TypeName(typeid(T)) : std::string(fileName);
    return base + ".json";
}

template <class T>
bool DataManager::HasJSONData(std::string_view fileName) {
    return Exists(FileNameOf<T>(fileName));
}

template <class T>
bool DataManager::DeleteJSONData(std::string_view fileName) {
    return Delete(FileNameOf<T>(fileName));
}

template <class T>
std::optional<std::vector<T>> DataManager::Parse(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    std::string error;
    std::vector<T> records;
    if (!ReadRecordsFile(std::string_view(*text), records, &error)) {
        Fail(dataPath + ": " + error);
        return std::nullopt;
    }
    return records;
}

template <class T>
std::optional<std::vector<T>> DataManager::ReadJson(bool readFromResources, bool decrypt,
                                                    std::string_view fileName) {
    lastError.clear();
    return Parse<T>(ReadText(FileNameOf<T>(fileName), readFromResources, decrypt));
}

template <class T>
std::optional<std::vector<T>> DataManager::ReadJson(const engine::TextAsset* jsonTextAsset,
                                                    bool decrypt) {
    lastError.clear();
    if (jsonTextAsset == nullptr || jsonTextAsset->text.empty())
        return std::nullopt;
    std::optional<std::string> text = jsonTextAsset->text;
    if (decrypt) {
        text = Unscramble(*text, keyWord);
        if (!text)
            Fail("text asset " + jsonTextAsset->name() + " is not scrambled text");
    }
    if (text && text->empty())
        return std::nullopt;
    return Parse<T>(text);
}

template <MatchableRecord T>
std::optional<T> DataManager::ReadJson(const T& data, bool readFromResources, bool decrypt,
                                       std::string_view fileName) {
    auto records = ReadJson<T>(readFromResources, decrypt, fileName);
    if (!records)
        return std::nullopt;
    for (const T& record : *records) {
        if (record.CompareTo(data) == 1)
            return record;
    }
    return std::nullopt;
}

template <class T>
std::optional<std::vector<T>> DataManager::StoredForAppend(const std::string& name, bool decrypt) {
    bool present = false;
    std::optional<std::string> text = ReadText(name, false, decrypt, &present);
    if (!present)
        return std::vector<T>{};
    if (!text) {
        // Present but empty holds nothing to keep; present but unreadable must stay as it is.
        if (lastError.empty())
            return std::vector<T>{};
        Fail("not adding to " + dataPath + ", whose records cannot be read: " + lastError);
        return std::nullopt;
    }
    auto stored = Parse<T>(text);
    if (!stored)
        Fail("not adding to " + dataPath + ", whose records cannot be read: " + lastError);
    return stored;
}

template <class T>
std::optional<std::string> DataManager::BeginWrite(std::string_view fileName,
                                                   bool writeToResources) {
    lastError.clear();
    std::string name = FileNameOf<T>(fileName);
    if (!Locate(name))
        return std::nullopt;
    if (RefuseResources(writeToResources,
                        "WriteJson function can not add a data to RESOURCES after build "
                        "(Attention: writeToResources can not be true)!"))
        return std::nullopt;
    return name;
}

template <class T>
bool DataManager::WriteJson(const T& newData, bool append, bool writeToResources, bool encrypt,
                            std::string_view fileName) {
    const auto found = BeginWrite<T>(fileName, writeToResources);
    if (!found)
        return false;
    const std::string& name = *found;
    if (append && Exists(name))
        return WriteJson(std::vector<T>{newData}, append, writeToResources, encrypt, fileName);
    // Replacing: the record alone, serialised without copying it (the saved game is large).
    return WriteText(name, Serialise<T>({&newData, 1}), encrypt);
}

template <class T>
bool DataManager::WriteJson(const std::vector<T>& newData, bool append, bool writeToResources,
                            bool encrypt, std::string_view fileName) {
    const auto found = BeginWrite<T>(fileName, writeToResources);
    if (!found)
        return false;
    const std::string& name = *found;
    if (!append || !Exists(name))
        return WriteText(name, Serialise<T>(newData), encrypt);
    auto stored = StoredForAppend<T>(name, encrypt);
    if (!stored)
        return false;
    stored->insert(stored->end(), newData.begin(), newData.end());
    return WriteText(name, Serialise<T>(*stored), encrypt);
}

template <class T>
bool DataManager::WriteJson(const T& data, bool writeToResources, bool encrypt,
                            std::string_view fileName) {
    const auto found = BeginWrite<T>(fileName, writeToResources);
    if (!found)
        return false;
    const std::string& name = *found;
    std::vector<T> list{data};
    if (Exists(name)) {
        auto stored = StoredForAppend<T>(name, encrypt);
        if (!stored)
            return false;
        list.insert(list.end(), stored->begin(), stored->end());
    }
    return WriteText(name, Serialise<T>(list), encrypt);
}

template <MatchableRecord T>
int DataManager::RemoveFromJson(bool readFromResources, bool decrypt, std::string_view fileName,
                                const std::vector<T>& records) {
    lastError.clear();
    if (RefuseResources(readFromResources,
                        "RemoveFromJson function can not remove a data from RESOURCES after "
                        "build (Attention: ReadFromResources can not be true)!"))
        return 0;
    const std::string name = FileNameOf<T>(fileName);
    auto stored = Parse<T>(ReadText(name, false, decrypt));
    if (!stored)
        return 0;
    const std::size_t before = stored->size();
    std::erase_if(*stored, [&](const T& record) {
        for (const T& given : records) {
            if (record.CompareTo(given) == 1)
                return true;
        }
        return false;
    });
    const int removed = static_cast<int>(before - stored->size());
    if (removed == 0)
        return 0;
    if (!WriteText(name, Serialise<T>(*stored), decrypt))
        return -1;
    return removed;
}

template <MatchableRecord T>
bool DataManager::UpdateDataFromJson(const T& oldData, const T& newData, bool readFromResources,
                                     bool hasEncryption, std::string_view fileName) {
    lastError.clear();
    if (RefuseResources(readFromResources,
                        "UpdateDataFromJson function can not update a data from RESOURCES after "
                        "build (Attention: ReadFromResources can not be true)!"))
        return false;
    const std::string name = FileNameOf<T>(fileName);
    auto stored = Parse<T>(ReadText(name, false, hasEncryption));
    if (!stored)
        return false;
    std::erase_if(*stored, [&](const T& record) { return record.CompareTo(oldData) == 1; });
    stored->push_back(newData);
    return WriteText(name, Serialise<T>(*stored), hasEncryption);
}

}  // namespace Velmora
