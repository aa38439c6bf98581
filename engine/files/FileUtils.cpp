/*
 * Resolves file names to paths, reads whole files under a size limit and replaces files through a
 * temporary one. Loading by name is a chain: getStringFromFile uses getDataFromFile, which takes a
 * path from findFile and hands it to the static readFile. Along that chain a miss or a failed read
 * is logged and returned as nullopt. The root, search folders and writable path sit in one shared
 * instance and are consulted on each call, so a change applies from the next lookup.
 */
#include "engine/files/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/LogOnce.h"

namespace fs = std::filesystem;

namespace qe {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetsRoot(const std::string& root) {
    assetsRoot_ = root.empty() ? "." : root;
}

void FileUtils::addSearchPath(const std::string& folder) {
    searchPaths_.push_back(folder);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_ = folders;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code ec;
    if (name.front() == '/') return fs::is_regular_file(name, ec) ? name : std::string{};
    fs::path root(assetsRoot_);
    fs::path candidate = root / name;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
    for (const std::string& folder : searchPaths_) {
        // With root "assets", folder "common" and name "a.json", "assets/a.json" is tried first
        // and "assets/common/a.json" here. An absolute folder is used without the root.
        candidate = (fs::path(folder).is_absolute() ? fs::path(folder) : root / folder) / name;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::string FileUtils::findFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) LogOnce::shared().error("file not found: \"" + name + "\"");
    return path;
}

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& path,
                                                        std::uintmax_t maxBytes,
                                                        std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto tooBig = [&](std::uintmax_t size) {
        return fail("is " + std::to_string(size) + " bytes, over the limit of " +
                    std::to_string(maxBytes) + " bytes");
    };
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!in || ec) return fail("cannot be read");
    if (size > maxBytes) return tooBig(size);
    // Read in pieces up to the limit rather than trusting the size: the file may grow meanwhile.
    std::vector<uint8_t> bytes;
    // The size was checked against maxBytes above, so a huge file cannot cause a huge reservation.
    bytes.reserve(static_cast<std::size_t>(size));
    char piece[64 * 1024];
    // The last, short piece makes read fail yet still sets gcount, hence the second test. A file
    // of 100000 bytes gives 65536, then 34464 with a failed read, then 0, which ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > maxBytes) return tooBig(bytes.size() + got);
        bytes.insert(bytes.end(), piece, piece + got);
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish. An empty file gives an empty vector, not nullopt.
    if (in.bad()) return fail("cannot be read");
    return bytes;
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = findFile(name);
    if (path.empty()) return std::nullopt;
    std::string error;
    auto bytes = readFile(path, MAX_DATA_FILE_BYTES, &error);
    if (!bytes) LogOnce::shared().error("file \"" + path + "\" " + error);
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto bytes = getDataFromFile(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string FileUtils::getWritablePath() const {
    std::string path = writablePath_;
    // A path given to setWritablePath wins over the environment, and an empty one brings the
    // default back.
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg)
            path = std::string(xdg) + "/quillora";
        else if (home && *home)
            path = std::string(home) + "/.local/share/quillora";
        else
            path = "./quillora-data";
    }
    if (path.back() != '/') path += '/';
    createDirectories(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
}

bool FileUtils::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already existed, so the answer comes from
    // looking at the result.
    return fs::is_directory(path, ec);
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
    std::string temp = path + ".part";
    {
        // The inner block closes the stream before the rename below. The temporary file sits
        // beside the target, so the rename stays within one folder.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            logError("cannot write \"" + temp + "\"");
            return false;
        }
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.flush();
        // Writes are buffered, so an error such as a full disk may show only after the flush.
        if (!out) {
            logError("write failed for \"" + temp + "\"");
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        logError("cannot replace \"" + path + "\": " + ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace qe
