// scene_viewer: renders scene files headless to PNG pictures, one file or a data set's contact
// sheet.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "tools/scene_viewer/AssetManifest.h"
#include "tools/scene_viewer/ContactSheet.h"
#include "tools/scene_viewer/SceneSnapshot.h"

namespace fs = std::filesystem;
using namespace qe;

namespace {

constexpr const char* kUsage =
    "usage: scene_viewer --assets DIR [--frame N] FILE.csb OUT.png\n"
    "       scene_viewer --assets DIR [--frame N] --contact-sheet OUTDIR\n"
    "\n"
    "Renders a scene file on a 1024 x 680 canvas (680 x 1024 for portrait files) after playing\n"
    "its timeline to frame N (default: its last frame). FILE.csb is found through DIR and the\n"
    "search folders of DIR/manifest.json, if there is one. With --contact-sheet, every scene\n"
    "file of DIR/manifest.json goes to OUTDIR/<path>.png and all of them, small, to\n"
    "OUTDIR/contact-sheet.png.\n";

// An empty contactSheet means single-file mode, where files holds the scene and then the PNG. An
// unset frame stands for the timeline's last one.
struct Options {
    std::string assets;
    std::optional<int> frame;
    std::string contactSheet;
    std::vector<std::string> files;
};

// Status 2 marks a wrong command line; failures in the work itself give 1.
int usageError(const std::string& message) {
    std::fprintf(stderr, "scene_viewer: %s\n\n%s", message.c_str(), kUsage);
    return 2;
}

// Nothing to build at launch: the work runs once the window is up.
class ViewerDelegate : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

bool savePicture(const Image& picture, const fs::path& path) {
    // A failure to make the folder is not reported here, since writing the PNG then fails and
    // gives the result. A plain "out.png" has an empty parent path, so an error from that call
    // does not matter.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    return picture.saveToPNG(path.string());
}

// Textures and nodes of the file just drawn go, so a whole data set fits in memory.
void forgetScene() {
    // The order counts: reset lets go of the scene, draining the pool releases the autoreleased
    // objects that may still hold textures, and after that the cache can tell which textures are
    // unused.
    Director::getInstance().reset();
    AutoreleasePool::getInstance().drain();
    if (Renderer* renderer = Director::getInstance().getRenderer()) {
        renderer->getTextureCache().removeUnusedTextures();
    }
}

// Relies on main having checked that there are exactly two file names. The RefPtr keeps the
// autoreleased picture alive while it is saved.
int renderOne(const Options& options) {
    RefPtr<Image> picture = tools::SceneSnapshot::render(options.files[0], options.frame);
    if (!picture) return 1;
    if (!savePicture(*picture, options.files[1])) return 1;
    logInfo("scene_viewer: " + options.files[0] + " -> " + options.files[1]);
    return 0;
}

// A scene that fails does not stop the run: it still goes to the sheet, and its name ends up in
// the summary. Status 1 comes from failing to write the sheet, not from single scenes.
int renderContactSheet(const Options& options, const tools::AssetManifest& manifest) {
    const std::vector<std::string> files = manifest.pathsOfKind("csb");
    tools::ContactSheet sheet;
    std::vector<std::string> failed;
    for (const std::string& file : files) {
        RefPtr<Image> picture = tools::SceneSnapshot::render(file, options.frame);
        // The scene's folders are kept below the output folder, so "ui/menu.csb" becomes
        // "ui/menu.csb.png" there and equal names in different folders do not overwrite one
        // another.
        if (!picture || !savePicture(*picture, fs::path(options.contactSheet) / (file + ".png"))) {
            failed.push_back(file);
        }
        // Must come before forgetScene, as drawing the cell needs the picture and the renderer.
        // The sheet holds its own references to finished cells, so they survive the drained pool.
        sheet.add(file, picture.get());
        forgetScene();
    }
    const fs::path sheetPath = fs::path(options.contactSheet) / "contact-sheet.png";
    std::error_code error;
    fs::create_directories(sheetPath.parent_path(), error);
    if (!sheet.save(sheetPath.string())) return 1;
    std::string summary = "scene_viewer: " + std::to_string(files.size() - failed.size()) + " of " +
                          std::to_string(files.size()) + " scene files rendered into " +
                          sheetPath.string();
    for (const std::string& file : failed) summary += "\n  not loaded: " + file;
    logInfo(summary);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last has no value, fails its own test and falls through to the "--"
        // branch, which reports it. An option's value is taken as it stands, even if it starts
        // with dashes.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--assets" && hasValue) {
            options.assets = argv[++i];
        } else if (arg == "--contact-sheet" && hasValue) {
            options.contactSheet = argv[++i];
        } else if (arg == "--frame" && hasValue) {
            const std::string_view text = argv[++i];
            int frame = 0;
            auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), frame);
            // The whole text must be a number from 0 up: "12a" stops before its end, "-3" parses
            // but is negative, and an empty or overflowing value sets failure.
            if (failure != std::errc{} || end != text.data() + text.size() || frame < 0) {
                return usageError("--frame wants a frame number, not \"" + std::string(text) +
                                  "\"");
            }
            options.frame = frame;
        } else if (arg.starts_with("--")) {
            return usageError("unknown option or missing value: " + std::string(arg));
        } else {
            options.files.emplace_back(arg);
        }
    }
    if (options.assets.empty()) return usageError("--assets DIR is required");
    const bool sheetMode = !options.contactSheet.empty();
    if (sheetMode ? !options.files.empty() : options.files.size() != 2) {
        return usageError(sheetMode ? "--contact-sheet takes no file names"
                                    : "give FILE.csb and OUT.png");
    }

    FileUtils& files = FileUtils::getInstance();
    files.setAssetsRoot(options.assets);
    std::optional<tools::AssetManifest> manifest;
    // A single scene can do without a manifest, even one that turns out unreadable; the contact
    // sheet cannot, since its list of scenes comes from there.
    if (sheetMode || fs::exists(fs::path(options.assets) / "manifest.json")) {
        manifest = tools::AssetManifest::read(options.assets);
        if (!manifest && sheetMode) return 1;
    }
    if (manifest) files.setSearchPaths(manifest->getSearchFolders());

    // Declared before app, so it is destroyed after it.
    ViewerDelegate delegate;
    WindowConfig config;
    config.title = "scene_viewer";
    config.headless = true;
    config.softwareRenderer = true;
    config.width = tools::SceneSnapshot::LONG_SIDE;
    config.height = tools::SceneSnapshot::SHORT_SIDE;
    Application app(delegate, config);
    if (!app.launch()) {
        logError("scene_viewer: no off-screen renderer could be opened");
        return 1;
    }
    Director& director = Director::getInstance();
    // SceneSnapshot moves time on by fixed steps through mainLoop, so the frame reached should not
    // depend on how fast the machine draws.
    director.setClock(Director::Clock::Simulated);
    // Frames are drawn into pictures on demand, never into the window.
    director.setDrawEveryFrame(false);
    // In sheet mode the manifest is known to be set, as main has returned otherwise. Both
    // functions drop their pictures and cells on return, before the shutdown below.
    const int status = sheetMode ? renderContactSheet(options, *manifest) : renderOne(options);
    app.shutdown();
    return status;
}
