/*
 * Feeds script text to ScriptParser and checks the commands that come out, or the error that stops
 * it. Good lines are checked for their kind, their original text and the fields their arguments
 * fill; bad lines are checked for the line number, the trimmed text and the reason reported. The
 * last two tests go through ScriptText in both directions, writing frame counts and quoted words
 * and reading them back. No game is started: the tests work on strings and share no state.
 */
#include <gtest/gtest.h>

#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/ScriptText.h"

namespace {

using quillora::ScriptCommand;
using quillora::ScriptParser;
using Kind = ScriptCommand::Kind;

// Parses a script of one line for the tests that look at a single command. The checks are EXPECT,
// so a line that fails is reported and the test carries on with a default command instead of
// calling front() on an empty vector.
ScriptCommand parseOne(const std::string& line) {
    std::vector<ScriptCommand> commands;
    const auto error = ScriptParser::parse(line, commands);
    EXPECT_FALSE(error) << line << ": " << (error ? error->reason : "");
    EXPECT_EQ(commands.size(), 1u) << line;
    return commands.empty() ? ScriptCommand{} : commands.front();
}

// A valid line and the kind of command it must become. What its arguments turn into is left to
// ArgumentsLandInTheirFields.
struct GoodLine {
    const char* line;
    Kind kind;
};

TEST(ScriptParserTest, EveryCommandParses) {
    const GoodLine lines[] = {
        {"wait 1.5", Kind::Wait},
        {"pace on", Kind::Pace},
        {"pace off", Kind::Pace},
        {"tap @main/kafei1/beizi#2", Kind::Tap},
        {"tapat 10 20", Kind::TapAt},
        {"drag a 100,200", Kind::Drag},
        {"drag a b 2", Kind::Drag},
        {"drop [nv1_zhizuo.csb]/shui [nv1_zhizuo.csb]/kafei/beizi#2 -0.3 0.3", Kind::Drop},
        {"scrub a b 0 0.5 3", Kind::Scrub},
        {"down 1 2", Kind::Down},
        {"move 1 2", Kind::Move},
        {"up 1 2", Kind::Up},
        {"down 1 2 9", Kind::Down},
        {"monkey 200", Kind::Monkey},
        {"back", Kind::Back},
        {"keydown back", Kind::KeyDown},
        {"keyup back", Kind::KeyUp},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"host rewardVideoCloseComplete", Kind::Host},
        {"seed 4294967295", Kind::Seed},
        {"goto 4", Kind::Goto},
        {"close popups", Kind::ClosePopups},
        {"set state MapNv1 true", Kind::SetState},
        {"set trophy 4 open", Kind::SetTrophy},
        {"expect scene 2", Kind::ExpectScene},
        {"expect visible x", Kind::ExpectVisible},
        {"expect hidden x", Kind::ExpectHidden},
        {"expect exists x", Kind::ExpectExists},
        {"expect missing x", Kind::ExpectMissing},
        {"expect opacity x 254", Kind::ExpectOpacity},
        {"expect state SelectRole 1", Kind::ExpectState},
        {"expect trophy 1 closed", Kind::ExpectTrophy},
        {"expect pref sound_flag false", Kind::ExpectPref},
        {"expect host showBanner", Kind::ExpectHost},
        {"expect sound click_btn.mp3", Kind::ExpectSound},
        {"screenshot shot.png", Kind::Screenshot},
        {"dump tree.txt", Kind::Dump},
    };
    for (const GoodLine& good : lines) {
        SCOPED_TRACE(good.line);
        const ScriptCommand command = parseOne(good.line);
        EXPECT_EQ(command.kind, good.kind);
        // The command keeps its source line word for word, so a later failure can quote what the
        // script says.
        EXPECT_EQ(command.text, good.line);
    }
}

TEST(ScriptParserTest, ArgumentsLandInTheirFields) {
    // A destination written as X,Y fills point and leaves target empty, while a node path such as
    // b below fills target. A negative coordinate is accepted here: the parser does not compare it
    // with the window, which is left to the run.
    const ScriptCommand drag = parseOne("drag @buttons/mainbtn_home 100,-20");
    ASSERT_TRUE(drag.path);
    EXPECT_EQ(drag.path->getRoot(), quillora::NodePath::Root::Buttons);
    EXPECT_FALSE(drag.target);
    EXPECT_EQ(drag.point, (qe::Vec2{100, -20}));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);  // the default

    const ScriptCommand toNode = parseOne("drag a b 2");
    ASSERT_TRUE(toNode.target);
    EXPECT_EQ(toNode.target->getText(), "b");
    EXPECT_DOUBLE_EQ(toNode.seconds, 2);

    const ScriptCommand drop =
        parseOne("drop [nv1_zhizuo.csb]/shui [nv1_zhizuo.csb]/kafei/beizi#2 -0.3 0.3");
    ASSERT_TRUE(drop.target);
    // The scene file in brackets is a segment of its own, so [nv1_zhizuo.csb]/kafei/beizi#2 gives
    // three: the file at index 0, kafei at 1, and beizi with tag 2 at index 2.
    ASSERT_EQ(drop.target->getSegments().size(), 3u);
    EXPECT_EQ(drop.target->getSegments()[0].file, "nv1_zhizuo.csb");
    EXPECT_EQ(drop.target->getSegments()[2].tag, 2);
    EXPECT_FLOAT_EQ(drop.fraction.x, -0.3f);
    EXPECT_FLOAT_EQ(drop.fraction.y, 0.3f);

    // The field count is shared by several commands with different meanings: the passes of a
    // scrub, the finger of a move, the N of monkey, on (1) or off (0) for pace, and the ID of a
    // trophy. Code that reads it has to look at the kind first.
    EXPECT_EQ(parseOne("scrub a b 0 0.5 3").count, 3);
    EXPECT_EQ(parseOne("move 1 2").count, 0);  // the first finger unless one is named
    EXPECT_EQ(parseOne("move 1 2 1").count, 1);
    EXPECT_EQ(parseOne("monkey 0").count, 0);
    EXPECT_EQ(parseOne("pace on").count, 1);
    EXPECT_EQ(parseOne("pace off").count, 0);
    EXPECT_EQ(parseOne("set state KaFeiBeiZi +2").value, "2");  // written as the property writes it
    const ScriptCommand trophy = parseOne("expect trophy 3 closed");
    EXPECT_EQ(trophy.count, 3);
    EXPECT_EQ(trophy.value, "closed");

    // An explicit 0 is a real expectation, that the host was not called at all, so a count of 0
    // must not be taken for a missing one. countGiven keeps the two apart.
    const ScriptCommand countless = parseOne("expect host showBanner");
    EXPECT_FALSE(countless.countGiven);
    const ScriptCommand counted = parseOne("expect host showBanner 0");
    EXPECT_TRUE(counted.countGiven);
    EXPECT_EQ(counted.count, 0);

    // Quotes make a pref value text even when it reads as a number, and let a file name hold
    // blanks.
    EXPECT_FALSE(parseOne("expect pref trophy1_x 12").valueIsText);
    const ScriptCommand quoted = parseOne("expect pref trophy1_x \"12\"");
    EXPECT_TRUE(quoted.valueIsText);
    EXPECT_EQ(quoted.value, "12");
    // Without the C++ escapes the script reads "my \"best\" shot.png": inside quotes a backslash
    // makes the next quote part of the word.
    EXPECT_EQ(parseOne("screenshot \"my \\\"best\\\" shot.png\"").name, "my \"best\" shot.png");
}

TEST(ScriptParserTest, CommentsStartWhereAWordStartsWithAHash) {
    std::vector<ScriptCommand> commands;
    // Of these five lines the fourth alone holds a command. In beizi#2 the hash stands inside a
    // word and gives the tag, while the hash after the blank opens a comment that runs to the end
    // of the line.
    const auto error = ScriptParser::parse(
        "# a whole line\n\n   \ntap beizi#2 # the second cup\n#wait 1\n", commands);
    ASSERT_FALSE(error);
    ASSERT_EQ(commands.size(), 1u);
    // Comment lines and blank lines yield no command but still count, so the number matches what
    // an editor shows.
    EXPECT_EQ(commands[0].line, 4);
    ASSERT_TRUE(commands[0].path);
    EXPECT_EQ(commands[0].path->getSegments()[0].tag, 2);
}

// A line the parser must refuse. The reason is compared as a substring, so the wording around it
// may change without breaking the table.
struct BadLine {
    const char* line;
    const char* reason;  // a part of the reason given
};

TEST(ScriptParserTest, ABadLineFailsWithItsNumberAndWhy) {
    const BadLine lines[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait", "missing S"},
        {"wait -1", "out of range"},
        {"wait 4000", "out of range"},
        {"wait x", "must be a number"},
        {"wait 1 2", "unexpected \"2\""},
        {"pace", "missing on or off"},
        {"pace yes", "pace takes on or off, not \"yes\""},
        {"pace on off", "unexpected \"off\""},
        {"tap", "missing PATH"},
        {"tap a//b", "empty name"},
        {"tap @nowhere/x", "unknown root @nowhere"},
        {"tap a/@main", "can only come first"},
        {"tap a#x", "tag after # must be a whole number"},
        {"tap a/#2", "no name before its #tag"},
        {"tap [f.csb", "no closing ]"},
        {"tap [f.csb]x", "nothing may follow"},
        {"tap [f.csb]@2", "nothing may follow"},
        {"tap wu@0", "index after @ must be a whole number from 1 up"},
        {"tap wu#2@x", "index after @ must be a whole number from 1 up"},
        {"tap zangwu/@3", "can only come first"},
        {"tapat 1", "missing Y"},
        {"down 1 2 10", "FINGER 10 is out of range (0 to 9)"},
        {"up 1 2 x", "FINGER must be a whole number"},
        {"move 1 2 1 1", "unexpected \"1\""},
        {"monkey", "missing N"},
        {"monkey 1000001", "out of range"},
        {"monkey 2.5", "whole number"},
        {"drag a", "missing TO"},
        {"drop a b 0.5", "missing FY"},
        {"scrub a b 0 0 0", "out of range"},
        {"keydown home", "the only key is back"},
        {"host videoDone", "no host call-back is called \"videoDone\""},
        {"seed -1", "out of range"},
        {"goto two", "whole number"},
        {"close", "missing popups"},
        {"close all", "close takes popups"},
        {"close popups now", "unexpected"},
        {"set lamp 1", "set takes state or trophy"},
        {"set state Nope 1", "no play-state property is called \"Nope\""},
        {"set state MapNv1 1", "true or false"},
        {"set state SelectRole yes", "a whole number"},
        {"set state SelectRole 99999999999", "a whole number"},
        {"set trophy 5 open", "ID 5 is out of range (1 to 4)"},
        {"set trophy 1 closed", "a trophy can only be set open"},
        {"set trophy 1", "missing open"},
        {"expect trophy 0 open", "out of range"},
        {"expect trophy 1 won", "a trophy is open or closed, not \"won\""},
        {"expect", "expect what?"},
        {"expect colour x", "nothing to expect called \"colour\""},
        {"expect opacity x 256", "out of range"},
        {"expect host showBaner", "the host has no method \"showBaner\""},
        {"expect host showBanner -1", "out of range"},
        {"expect sound", "missing FILE"},
        {"screenshot \"unterminated", "no closing \""},
    };
    for (const BadLine& bad : lines) {
        SCOPED_TRACE(bad.line);
        std::vector<ScriptCommand> commands;
        const auto error = ScriptParser::parse(
            "wait 1\n# fine so far\n\n  " + std::string(bad.line) + "  \nwait 1\n", commands);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, 4);
        // The blanks around the line are gone from the reported text.
        EXPECT_EQ(error->text, bad.line);
        EXPECT_NE(error->reason.find(bad.reason), std::string::npos) << error->reason;
        EXPECT_EQ(error->describe().rfind("line 4: " + std::string(bad.line) + ": ", 0), 0u);
        EXPECT_TRUE(commands.empty());  // nothing of a broken script runs
    }
}

TEST(ScriptParserTest, RecordedWaitsReadBackAsTheSameNumberOfFrames) {
    // The counts lie around the second (59, 60, 61) and the minute (3599), and go up to 215999,
    // one frame short of an hour at 60 frames a second.
    for (long long frames : {0LL, 1LL, 2LL, 7LL, 59LL, 60LL, 61LL, 3599LL, 215999LL}) {
        SCOPED_TRACE(frames);
        const std::string text = quillora::ScriptText::formatFrames(frames);
        const auto seconds = quillora::ScriptText::parseNumber(text);
        ASSERT_TRUE(seconds) << text;
        // The text is rounded, so reading it back seldom gives an exact multiple of a frame: 10
        // frames are recorded as 0.166667, which is 10.00002 frames. framesIn has to land on the
        // whole number, or a replay would drift from its recording.
        EXPECT_EQ(quillora::ScriptRunner::framesIn(*seconds), frames) << text;
    }
}

TEST(ScriptParserTest, QuotedWordsSplitBackUnchanged) {
    // Words that would be misread without quotes or escapes: a blank would split them, a leading
    // hash would start a comment, and an empty word would vanish.
    for (const std::string word :
         {"plain", "two words", "", "#hash", "say \"hi\"", "back\\slash"}) {
        SCOPED_TRACE(word);
        std::string error;
        const auto words =
            quillora::ScriptText::split("dump " + quillora::ScriptText::quote(word), error);
        ASSERT_TRUE(words);
        // Two words, the command and its argument: the empty string must survive as a word too.
        ASSERT_EQ(words->size(), 2u);
        EXPECT_EQ((*words)[1].text, word);
    }
}

}  // namespace
