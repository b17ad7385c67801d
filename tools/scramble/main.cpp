// Scrambles or unscrambles data files by hand, and builds the scrambled content pack.
//   scramble [--key N] IN OUT           one file (the operation is its own inverse)
//   scramble [--key N] --tree SRC DST   copy a folder, scrambling every .json file
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/Scrambler.h"

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // Stream-buffer iterators take the raw bytes, whitespace included, and replace whatever out
    // held; an empty file gives an empty string and still counts as success.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const fs::path& path, const std::string& text) {
    // A bare file name has no parent path, so there is no folder to create.
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

// The input is read whole and closed before the output is opened, so IN and OUT may be the same
// path.
bool scrambleFile(const fs::path& in, const fs::path& out, unsigned char key) {
    std::string text;
    if (!readFile(in, text)) {
        std::cerr << "scramble: cannot read " << in << "\n";
        return false;
    }
    Scrambler::apply(text, key);
    if (!writeFile(out, text)) {
        std::cerr << "scramble: cannot write " << out << "\n";
        return false;
    }
    return true;
}

bool scrambleTree(const fs::path& source, const fs::path& target, unsigned char key) {
    if (!fs::is_directory(source)) {
        std::cerr << "scramble: no folder " << source << "\n";
        return false;
    }
    bool ok = true;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // The path below source is kept: with source a and target b, a/x/y.json goes to
        // b/x/y.json.
        const fs::path destination = target / fs::relative(entry.path(), source);
        if (entry.path().extension() == ".json") {
            // The call stands left of && so that it still runs after an earlier failure; one bad
            // file makes the result false without stopping the rest.
            ok = scrambleFile(entry.path(), destination, key) && ok;
        } else {
            // copy_file does not create missing folders. Folders are made only for files, so empty
            // ones are not reproduced.
            fs::create_directories(destination.parent_path());
            fs::copy_file(entry.path(), destination, fs::copy_options::overwrite_existing);
        }
    }
    return ok;
}

int usage() {
    std::cerr << "usage: scramble [--key N] IN OUT | scramble [--key N] --tree SRC DST\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    unsigned char key = Scrambler::kKey;
    if (args.size() >= 2 && args[0] == "--key") {
        // Base 0 accepts decimal, hex and octal: 0x1F gives 31 and 010 gives 8. Text with no
        // leading number gives 0, which the range check rejects.
        const long value = std::strtol(args[1].c_str(), nullptr, 0);
        if (value <= 0 || value >= 128) {
            std::cerr << "scramble: the key must be between 1 and 127\n";
            return 2;
        }
        key = static_cast<unsigned char>(value);
        // Dropping the option and its value lets the checks below count arguments the same way
        // with or without a key.
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() == 3 && args[0] == "--tree") {
        return scrambleTree(args[1], args[2], key) ? 0 : 1;
    }
    if (args.size() == 2) {
        return scrambleFile(args[0], args[1], key) ? 0 : 1;
    }
    return usage();
}
