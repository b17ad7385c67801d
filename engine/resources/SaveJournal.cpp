/*
 * Turns the files of one folder into a single text and back. A header line comes first, then for
 * each file a line with its name and byte lengths, the name, the bytes and a line end, and last a
 * trailer with the checksum of all that precedes it. Decoding checks header, trailer and checksum
 * before it reads any record, and gathers the records in a batch of its own, so a failure leaves
 * the caller's batch untouched.
 */
#include "engine/resources/SaveJournal.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr const char* kHeader = "save journal 1\n";
// Its length, 4, is also written out in kTrailerSize and in decode, so they change together.
constexpr const char* kTrailer = "end ";
// The trailer: "end ", sixteen hex digits and a line end.
constexpr std::size_t kTrailerSize = 4 + 16 + 1;

std::uint64_t checksum(const char* bytes, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t index = 0; index < size; ++index) {
        // The cast keeps bytes above 127 from being sign-extended, so the sum does not depend on
        // whether char is signed. The product wraps at 64 bits.
        hash = (hash ^ static_cast<unsigned char>(bytes[index])) * 1099511628211ull;
    }
    return hash;
}

const char* nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1;
}

// Whether the path names a file right in the folder, as DurableFile::folderOf gives it; compared
// in place, as the writer encodes a journal at every commit.
bool inFolder(const std::string& path, const std::string& folder) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return folder == ".";
    }
    // For "/a" the folder is the slash itself, so one character is kept; for "/saves/a" it is
    // "/saves".
    const std::size_t length = slash == 0 ? 1 : slash;
    return folder.size() == length && path.compare(0, length, folder) == 0;
}

// Reads "<digits><end>" at `at`, moving past it; false when it is not there.
bool readLength(const std::string& text, std::size_t& at, char end, std::size_t& length) {
    std::size_t digits = 0;
    length = 0;
    // Twelve digits keep the length below 10^12, far from overflowing 64 bits; a thirteenth digit
    // then fails the test for `end`.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 12) {
        length = length * 10 + static_cast<std::size_t>(text[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0 || at >= text.size() || text[at] != end) {
        return false;
    }
    ++at;
    return true;
}

}  // namespace

void SaveJournal::pathIn(const std::string& folder, std::string& path) {
    path.assign(folder);
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    path.append(kFileName);
}

void SaveJournal::encode(const SaveBatch& batch, const std::string& folder, std::string& out) {
    out.assign(kHeader);
    for (std::size_t index = 0; index < batch.size(); ++index) {
        const SaveBatch::Entry& entry = batch[index];
        if (!inFolder(entry.path, folder)) {
            continue;
        }
        const char* name = nameOf(entry.path);
        // Two 64-bit lengths of up to 20 digits, a space, a line end and the terminator take at
        // most 43 characters.
        char lengths[48];
        std::snprintf(lengths, sizeof lengths, "%zu %zu\n", std::strlen(name), entry.bytes.size());
        // A file "a.dat" holding "xyz" becomes "5 3\na.datxyz\n". The lengths mark where each part
        // ends, so the bytes may themselves hold line ends or zeros.
        out.append(lengths).append(name).append(entry.bytes).push_back('\n');
    }
    char trailer[kTrailerSize + 1];
    std::snprintf(trailer, sizeof trailer, "%s%016" PRIx64 "\n", kTrailer,
                  checksum(out.data(), out.size()));
    out.append(trailer);
}

bool SaveJournal::decode(const std::string& text, const std::string& folder, SaveBatch& out) {
    const std::size_t headerSize = std::strlen(kHeader);
    if (text.size() < headerSize + kTrailerSize || text.compare(0, headerSize, kHeader) != 0) {
        return false;
    }
    const std::size_t body = text.size() - kTrailerSize;
    if (text.compare(body, 4, kTrailer) != 0 || text.back() != '\n') {
        return false;
    }
    char* end = nullptr;
    const std::string digits = text.substr(body + 4, 16);
    const std::uint64_t stored = std::strtoull(digits.c_str(), &end, 16);
    // A character that is not a hex digit stops the conversion early, which the test of `end`
    // catches.
    if (end != digits.c_str() + digits.size() || stored != checksum(text.data(), body)) {
        return false;
    }
    SaveBatch entries;
    std::string path;
    std::size_t at = headerSize;
    while (at < body) {
        std::size_t nameSize = 0;
        std::size_t bytesSize = 0;
        if (!readLength(text, at, ' ', nameSize) || !readLength(text, at, '\n', bytesSize) ||
            nameSize == 0 || body - at < nameSize + bytesSize + 1 ||
            text[at + nameSize + bytesSize] != '\n') {
            return false;
        }
        const std::string name = text.substr(at, nameSize);
        // Encoding writes bare names only, so a name that would lead out of the folder rejects the
        // whole journal.
        if (name.find('/') != std::string::npos || name == "." || name == "..") {
            return false;
        }
        path.assign(folder).append("/").append(name);
        entries.put(path, text.substr(at + nameSize, bytesSize));
        at += nameSize + bytesSize + 1;
    }
    out.overlay(entries);
    return true;
}

}  // namespace engine
