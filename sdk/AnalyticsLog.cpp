/*
 * Turns each analytics call into one JSON line, keeps that line in a ring in memory and, when file
 * writing is on, appends it to a log file. Both Record overloads build the text in line_ and hand
 * it to RecordLine, which stores it through KeepLine before WriteLine touches the disk. WriteLine
 * reopens or rotates the file first when needed. Reading goes the other way: calls() parses kept
 * lines back into calls, and only those it has not parsed before. The running number recorded_
 * ties the two sides together, as it gives both a line's ring slot and its place in the parsed
 * calls.
 */
#include "sdk/AnalyticsLog.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"

namespace sdk {

namespace {

using Json = nlohmann::ordered_json;

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        // Bounds for the first continuation byte only. Lead E0 needs at least A0 and F0 at least
        // 90, or the form would be overlong; ED stops at 9F to keep surrogates out, and F4 at 8F
        // to stay within U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            if (byte == 0xE0)
                low = 0xA0;
            else if (byte == 0xED)
                high = 0x9F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            if (byte == 0xF0)
                low = 0x90;
            else if (byte == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is malformed; checking here also keeps the
        // loop below from reading past the end.
        if (i + static_cast<std::size_t>(length) > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// A JSON text as the JSON library writes it: quoted, with the same escapes, and bytes that are
// not UTF-8 replaced (by the library itself, in that rare case).
void AppendString(std::string& out, std::string_view text) {
    if (!IsUtf8(text)) {
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[(static_cast<unsigned char>(c) >> 4) & 0xF]);
                    out.push_back(kHex[static_cast<unsigned char>(c) & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// Formats into a stack buffer, so nothing is allocated beyond what `out` may need. The longest
// 64-bit values take 20 characters, sign included, which fits the 24 here.
template <class Integer>
void AppendInteger(std::string& out, Integer value) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, error == std::errc() ? end : digits);
}

// Writes the common kinds directly and calls itself for the members of an object, which come out
// in insertion order because Json is the ordered variant.
void AppendValue(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            AppendString(out, value.get_ref<const std::string&>());
            return;
        case Json::value_t::number_integer:
            AppendInteger(out, value.get<std::int64_t>());
            return;
        case Json::value_t::number_unsigned:
            AppendInteger(out, value.get<std::uint64_t>());
            return;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::null:
            out += "null";
            return;
        case Json::value_t::object:
            out.push_back('{');
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it != value.begin())
                    out.push_back(',');
                AppendString(out, it.key());
                out.push_back(':');
                AppendValue(out, it.value());
            }
            out.push_back('}');
            return;
        default:
            // Fractions and lists, rare in the log, as the library writes them.
            out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

void AnalyticsCall::AppendJsonLine(std::string& out) const {
    out += "{\"sdk\":";
    AppendString(out, sdk);
    out += ",\"call\":";
    AppendString(out, call);
    out += ",\"event\":";
    AppendString(out, event);
    // A call without a level gets no "level" key at all, and calls() relies on that to tell it
    // from level 0.
    if (level) {
        out += ",\"level\":";
        AppendInteger(out, *level);
    }
    out += ",\"params\":";
    // Anything but an object is written as {}, so "params" is an object in each line.
    if (params.is_object())
        AppendValue(out, params);
    else
        out += "{}";
    out.push_back('}');
}

std::string AnalyticsCall::ToJsonLine() const {
    std::string line;
    AppendJsonLine(line);
    return line;
}

AnalyticsLog& AnalyticsLog::Shared() {
    return engine::World::Current().System<AnalyticsLog>();
}

AnalyticsLog::~AnalyticsLog() {
    CloseFile();
}

void AnalyticsLog::CloseFile() {
    if (fd_ >= 0)
        ::close(fd_);
    // Marks the file as closed, so a repeated call does nothing and FileStillThere makes the next
    // write open it again.
    fd_ = -1;
}

// Returns "" on success, otherwise the problem. After a failure fd_ stays -1, so the next line
// tries to open the file again.
std::string AnalyticsLog::OpenFile() {
    CloseFile();
    folder_ = engine::Application::persistentDataPath();
    path_ = engine::Storage::PathOf(kFileName);
    if (path_.empty())
        return "no data folder";
    // O_APPEND puts each write at the file's end, O_NOFOLLOW refuses a symbolic link as the last
    // part of the path, and a newly created file is readable and writable by its owner only.
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return "cannot open " + path_ + ": " + std::strerror(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return path_ + " is not a regular file";
    }
    fd_ = fd;
    // Size and identity come from the open descriptor rather than the path, so they describe the
    // very file that will be written.
    fileSize_ = static_cast<long long>(info.st_size);
    fileId_ = {static_cast<unsigned long long>(info.st_dev),
               static_cast<unsigned long long>(info.st_ino)};
    return {};
}

// The open file is still the one of that name in the current data folder (nobody moved or
// removed it, the data folder stayed the same).
bool AnalyticsLog::FileStillThere() const {
    if (fd_ < 0 || folder_ != engine::Application::persistentDataPath())
        return false;
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0 &&
           static_cast<unsigned long long>(info.st_dev) == fileId_.first &&
           static_cast<unsigned long long>(info.st_ino) == fileId_.second;
}

std::string AnalyticsLog::WriteLine() {
    std::string problem;
    // Set when the full file could not make room: the line still goes on its end (growing past
    // the limit rather than losing lines) and the failure is reported like a failed write.
    std::string noRoom;
    if (!FileStillThere())
        problem = OpenFile();
    // An empty file is never rotated, so a line longer than the limit still gets written. With a
    // limit of 100, a 20-byte line goes onto a file of 80 bytes (exactly 100) but rotates one of
    // 90.
    if (problem.empty() && fileSize_ > 0 &&
        static_cast<std::size_t>(fileSize_) + line_.size() > maxFileBytes_) {
        CloseFile();
        // No older file yet is the usual case on the first turn; any other failure shows in
        // the move, which never replaces a file.
        engine::StorageResult dropped = engine::Storage::Delete(kOlderFileName);
        engine::StorageResult moved = engine::Storage::Move(kFileName, kOlderFileName);
        if (!moved)
            noRoom = "cannot make room in " + path_ + ": " + moved.message +
                     (dropped || dropped.status == engine::StorageStatus::Missing
                          ? std::string()
                          : " (" + dropped.message + ")");
        // After a successful move this creates a new, empty file; after a failed one it reopens
        // the full file, and the line goes on its end.
        problem = OpenFile();
    }
    if (!problem.empty())
        return problem;
    // One write of the whole line; a line the disk took only part of is cut off again, so the
    // file never holds half a line.
    ssize_t written;
    // A write interrupted by a signal before taking any bytes is simply tried again.
    do {
        written = ::write(fd_, line_.data(), line_.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(line_.size())) {
        fileSize_ += static_cast<long long>(written);
        engine::platform::DataChanged();
        return noRoom;
    }
    // A short write sets no errno, so it is reported as a full disk.
    const int error = written < 0 ? errno : ENOSPC;
    // fileSize_ still holds the length from before this write, which makes it the point to cut
    // back to.
    if (written > 0 && ::ftruncate(fd_, static_cast<off_t>(fileSize_)) != 0)
        CloseFile();  // opened afresh (and its size read again) for the next line
    return "cannot append to " + path_ + ": " + std::strerror(error);
}

void AnalyticsLog::Record(const AnalyticsCall& call) {
    // Clearing keeps the buffer's capacity, so later lines of similar length need no new
    // allocation.
    line_.clear();
    call.AppendJsonLine(line_);
    RecordLine();
}

void AnalyticsLog::Record(std::string_view sdk, std::string_view call, std::string_view event,
                          std::optional<long long> level, const EventParameters& parameters) {
    // The line AnalyticsCall::AppendJsonLine writes for the same call.
    line_.clear();
    line_ += "{\"sdk\":";
    AppendString(line_, sdk);
    line_ += ",\"call\":";
    AppendString(line_, call);
    line_ += ",\"event\":";
    AppendString(line_, event);
    if (level) {
        line_ += ",\"level\":";
        AppendInteger(line_, *level);
    }
    line_ += ",\"params\":{";
    bool first = true;
    for (const EventParameter& parameter : parameters) {
        if (!first)
            line_.push_back(',');
        first = false;
        AppendString(line_, parameter.key);
        line_.push_back(':');
        switch (parameter.kind) {
            case EventParameter::Kind::Integer:
                AppendInteger(line_, parameter.integer);
                break;
            case EventParameter::Kind::Real:
                // Goes through the JSON library to get its number format: 1.0 stays "1.0", and NaN
                // or infinity becomes null.
                AppendValue(line_, Json(parameter.real));
                break;
            case EventParameter::Kind::Flag:
                line_ += parameter.flag ? "true" : "false";
                break;
            case EventParameter::Kind::Text:
                AppendString(line_, parameter.text);
                break;
        }
    }
    line_ += "}}";
    // The line is still recorded with the parameters that fitted; only the surplus is reported.
    if (parameters.leftOut() > 0)
        engine::Debug::LogError("analytics: " + std::to_string(parameters.leftOut()) +
                                " parameters of \"" + std::string(event) +
                                "\" left out (more than " +
                                std::to_string(EventParameters::kCapacity) + ")");
    RecordLine();
}

void AnalyticsLog::RecordLine() {
    // Comes before the newline is added and before any file work, so kept lines hold bare JSON and
    // a failing disk does not cost the copy in memory.
    KeepLine();
    if (!writesFile_)
        return;
    line_.push_back('\n');
    std::string problem = WriteLine();
    // A failing file is reported once until it works again; the calls are still kept.
    if (!problem.empty() && !reportedFailure_)
        engine::Debug::LogWarning("analytics: " + problem);
    reportedFailure_ = !problem.empty();
}

void AnalyticsLog::KeepLine() {
    if (!slots_) {
        // Pages of the block are only touched as lines fill them.
        slots_.reset(new char[kKeptCalls * kSlotBytes]);
        kept_ = std::make_unique<Kept[]>(kKeptCalls);
    }
    // The ring wraps by call number: call 4096 lands in slot 0 and overwrites call 0.
    const std::size_t index = static_cast<std::size_t>(recorded_ % kKeptCalls);
    Kept& entry = kept_[index];
    // A line of exactly kSlotBytes still fits its slot. Length 0 can mark the longer case because
    // a JSON line is never empty.
    if (line_.size() <= kSlotBytes) {
        line_.copy(slots_.get() + index * kSlotBytes, line_.size());
        entry.length = static_cast<std::uint32_t>(line_.size());
        entry.longer.clear();
    } else {
        entry.length = 0;
        entry.longer = line_;
    }
    ++recorded_;
    if (keptCount_ < kKeptCalls)
        ++keptCount_;
}

void AnalyticsLog::Clear() {
    keptCount_ = 0;
    calls_.clear();
    // recorded_ keeps counting, since ring slots follow from it; moving callsStart_ up to it makes
    // calls() begin with the next recorded line.
    callsStart_ = recorded_;
}

const std::deque<AnalyticsCall>& AnalyticsLog::calls() const {
    const std::uint64_t keptStart = recorded_ - keptCount_;
    if (callsStart_ < keptStart) {
        const auto gone = static_cast<std::size_t>(keptStart - callsStart_);
        // More lines were overwritten than had been parsed, so none of the parsed calls is still
        // kept.
        if (gone >= calls_.size()) {
            calls_.clear();
        } else {
            calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(gone));
        }
        callsStart_ = keptStart;
    }
    for (std::uint64_t number = callsStart_ + calls_.size(); number < recorded_; ++number) {
        const Kept& entry = kept_[static_cast<std::size_t>(number % kKeptCalls)];
        std::string_view line =
            entry.length > 0
                ? std::string_view(slots_.get() + (number % kKeptCalls) * kSlotBytes, entry.length)
                : std::string_view(entry.longer);
        // Parsing throws on malformed text, so whatever the append functions write must remain
        // valid JSON, with the keys read below.
        const Json parsed = Json::parse(line);
        AnalyticsCall call;
        call.sdk = parsed.at("sdk").get<std::string>();
        call.call = parsed.at("call").get<std::string>();
        call.event = parsed.at("event").get<std::string>();
        if (parsed.contains("level"))
            call.level = parsed.at("level").get<long long>();
        call.params = parsed.at("params");
        calls_.push_back(std::move(call));
    }
    return calls_;
}

// Returns copies, which later recording or clearing does not affect.
std::vector<AnalyticsCall> AnalyticsLog::CallsOf(std::string_view sdk) const {
    std::vector<AnalyticsCall> out;
    for (const AnalyticsCall& call : calls()) {
        if (call.sdk == sdk)
            out.push_back(call);
    }
    return out;
}

}  // namespace sdk
