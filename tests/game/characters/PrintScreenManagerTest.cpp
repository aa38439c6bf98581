/*
 * Checks how PrintScreenManager draws a photo of the screen, writes it to a path the host supplies
 * and then calls the host to save or mail it. printScreen has to come first; a press then writes
 * the file unless this photo is already written, and the host is called 0.3 s later. getIsSave
 * tells whether the current photo has been written, and with an empty path or a failed write it
 * stays false and no call goes out. The fixture gives each layer its own colour, so single pixels
 * show which layers are in the picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "game/characters/PrintScreenManager.h"
#include "game/frame/ButtonLayer.h"
#include "tests/game/characters/PrintScreenFixture.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using qe::test::kPopupColour;
using qe::test::kScreenColour;
using qe::test::pixelAt;

// Added to a wait so that a call due exactly at its end has surely gone out.
constexpr float kFrame = 1.0f / 60;

class PrintScreenManagerTest : public qe::test::PrintScreenFixture {
protected:
    PrintScreenManager* photos = PrintScreenManager::getInstance();

    // The photo calls the host received, in order.
    std::vector<std::string> hostPhotoCalls() {
        // Picks the two photo calls out of everything the host received, so that requests for a
        // path do not disturb the comparisons.
        std::vector<std::string> calls;
        for (const auto& call : game.host().calls()) {
            if (call.method == "savePrintScreen" || call.method == "sendEmailPrintScreen")
                calls.push_back(call.method);
        }
        return calls;
    }
};

TEST_F(PrintScreenManagerTest, TheSnapshotIsTheScreenAndItsPopupsWithoutButtonsOrEffects) {
    qe::RenderTexture* shot = photos->printScreen();
    ASSERT_NE(shot, nullptr);
    const qe::Size win = qe::Director::getInstance().getWinSize();
    EXPECT_EQ(shot->getContentSize(), win);
    qe::Image* picture = shot->newImage();
    ASSERT_NE(picture, nullptr);
    // The gear sits at the top left, the next button at the right edge: neither is in the photo,
    // nor is the red half-transparent cover on the effect layer.
    std::vector<qe::Vec2> points = {{10, 10}, {win.width / 2, win.height / 2}};
    for (qe::Node* menu : ButtonLayer::getInstance()->getChildren()) {
        for (const char* button : {"mainbtn_set_on", "mainbtn_next"}) {
            if (qe::Node* b = menu->getChildByName(button))
                points.push_back(b->getWorldBoundingBox().center());
        }
    }
    // Two fixed points and one for each button. If a button were not found its check would
    // silently drop out, so the count is asserted first.
    ASSERT_EQ(points.size(), 4u);
    for (qe::Vec2 point : points) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        EXPECT_EQ(pixelAt(picture, point), kScreenColour);
    }
    // The popup is 200 by 100, so this point is its middle.
    EXPECT_EQ(pixelAt(picture, popupCorner + qe::Vec2{100, 50}), kPopupColour);
    // The same snapshot, drawn again, for the whole run.
    EXPECT_EQ(photos->printScreen(), shot);
}

TEST_F(PrintScreenManagerTest, APhotoIsWrittenOnceAndEveryPressCallsTheHost03sLaterInOrder) {
    photos->printScreen();
    photos->savePrintScreen();
    EXPECT_TRUE(photos->getIsSave());
    ASSERT_TRUE(fs::is_regular_file(photoPath));
    // Deleting the file makes a second write visible: if the next press wrote the photo again, the
    // file would be back.
    fs::remove(photoPath);
    game.advance(0.1f);
    photos->sendEmailPrintScreen();  // before the save's call has gone out
    EXPECT_FALSE(fs::exists(photoPath));
    EXPECT_TRUE(hostPhotoCalls().empty());
    // Now 0.3 s and a frame after the save, so only its call is due. The mail was pressed at 0.1 s
    // and follows at 0.4 s.
    game.advance(0.2f + kFrame);
    EXPECT_EQ(hostPhotoCalls(), std::vector<std::string>{"savePrintScreen"});
    game.advance(0.1f);
    EXPECT_EQ(hostPhotoCalls(),
              (std::vector<std::string>{"savePrintScreen", "sendEmailPrintScreen"}));
    // The second press found the photo already written and did not ask for a path again.
    EXPECT_EQ(game.host().count("getSDPictures"), 1);
    // A new photo is written again.
    photos->printScreen();
    EXPECT_FALSE(photos->getIsSave());
    photos->sendEmailPrintScreen();
    EXPECT_TRUE(fs::is_regular_file(photoPath));
    EXPECT_EQ(game.host().count("getSDPictures"), 2);
}

TEST_F(PrintScreenManagerTest, TheFileIsThePhotoWithItsAlpha) {
    // Where nothing is drawn the photo is transparent.
    MainLayer::getInstance()->removeAllChildren();
    MainLayer::getInstance()->addChild(qe::test::solidSprite({300, 200}, kScreenColour));
    qe::Image* shown = photos->printScreen()->newImage();
    photos->savePrintScreen();
    qe::Image* written = qe::Image::createWithFile(photoPath);
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->getWidth(), shown->getWidth());
    ASSERT_EQ(written->getHeight(), shown->getHeight());
    EXPECT_EQ(pixelAt(written, {100, 100}), kScreenColour);
    // Outside the 300 × 200 sprite and above the popup, which reaches from (600, 300) to (800,
    // 400), so nothing is drawn here.
    EXPECT_EQ(pixelAt(written, {800, 500}).a, 0);
    EXPECT_EQ(pixelAt(written, popupCorner + qe::Vec2{10, 10}), kPopupColour);
}

TEST_F(PrintScreenManagerTest, WithoutAPathNothingIsWrittenAndTheHostIsNotCalled) {
    game.host().setSDPictures("");
    photos->printScreen();
    photos->savePrintScreen();
    photos->sendEmailPrintScreen();
    game.advance(1);
    EXPECT_FALSE(photos->getIsSave());
    EXPECT_TRUE(hostPhotoCalls().empty());
    EXPECT_TRUE(fs::is_empty(game.data().path("pictures")));
    EXPECT_EQ(game.host().count("getSDPictures"), 2);  // each press asks again
}

TEST_F(PrintScreenManagerTest, ALinkAtTheHostsPathIsReplacedNotFollowed) {
    const std::string victim = game.data().write("victim.txt", "keep me");
    fs::create_symlink(victim, photoPath);
    photos->printScreen();
    photos->savePrintScreen();
    game.advance(0.3f + kFrame);
    // The text "keep me" has 7 bytes; a picture written through the link would have changed the
    // size.
    EXPECT_EQ(qe::FileUtils::readFile(victim)->size(), 7u);
    // symlink_status looks at the path itself. A plain is_regular_file would follow a link to the
    // text file and pass as well.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(photoPath)));
    EXPECT_NE(qe::Image::createWithFile(photoPath), nullptr);
    EXPECT_EQ(hostPhotoCalls(), std::vector<std::string>{"savePrintScreen"});
}

TEST_F(PrintScreenManagerTest, AFailedWriteIsLoggedAndTheHostIsNotToldOfAPicture) {
    qe::test::LogCapture log;
    // Two ways to fail: a folder that does not exist, and a path that is itself a folder.
    for (const std::string& path :
         {game.data().path("no_folder/photo.png"), game.data().path("pictures")}) {
        SCOPED_TRACE(path);
        game.host().setSDPictures(path);
        photos->printScreen();
        photos->savePrintScreen();
        game.advance(0.3f + kFrame);
        EXPECT_FALSE(photos->getIsSave());
        // One capture spans both runs, but the message names the path, so each run counts only its
        // own.
        EXPECT_EQ(log.count("the photo was not written to " + path), 1);
    }
    EXPECT_TRUE(hostPhotoCalls().empty());
    // The next press tries again with the host's next path.
    game.host().setSDPictures(photoPath);
    // Pressed without a new printScreen: the photo that could not be written is still the current
    // one and is written now.
    photos->sendEmailPrintScreen();
    game.advance(0.3f + kFrame);
    EXPECT_EQ(hostPhotoCalls(), std::vector<std::string>{"sendEmailPrintScreen"});
}

}  // namespace
