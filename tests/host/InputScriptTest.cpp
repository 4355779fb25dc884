// The script format: what each line reads as, and the first line it cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputScript.h"

namespace {

using Kind = ScriptLine::Kind;

// One script line and what it must read as. Fields a command does not use are expected at zero or
// empty, so a value leaking into the wrong field fails the row.
struct LineCase {
    const char* text;
    bool relative;
    long frame;
    Kind kind;
    float x, y;
    const char* argument;
    long count;
};

TEST(InputScript, ReadsEveryCommand) {
    const LineCase cases[] = {
        {"12 touch 640 360", false, 12, Kind::Touch, 640.f, 360.f, "", 0},
        {"+5 down 10.5 -2", true, 5, Kind::Down, 10.5f, -2.f, "", 0},
        {"+0 move 11 3", true, 0, Kind::Move, 11.f, 3.f, "", 0},
        {"7 up 12 4", false, 7, Kind::Up, 12.f, 4.f, "", 0},
        {"+10 tap-text Global 1", true, 10, Kind::TapText, 0.f, 0.f, "Global 1", 0},
        {"+1 key back", true, 1, Kind::Key, 0.f, 0.f, "back", 0},
        {"+1 key return", true, 1, Kind::Key, 0.f, 0.f, "return", 0},
        {"+5 tap-picture Button/nextbutton.png", true, 5, Kind::TapPicture, 0.f, 0.f, "Button/nextbutton.png", 0},
        {"+0 wait-picture Tutorial/nextbutton.png", true, 0, Kind::WaitPicture, 0.f, 0.f, "Tutorial/nextbutton.png", 0},
        {"+2 type Ayla Vane", true, 2, Kind::Type, 0.f, 0.f, "Ayla Vane", 0},
        // Quoted, a text is typed as it stands: blanks only, nothing, blanks at its ends, quotes.
        {"+0 type \"     \"", true, 0, Kind::Type, 0.f, 0.f, "     ", 0},
        {"+0 type \"\"", true, 0, Kind::Type, 0.f, 0.f, "", 0},
        {"+0 type \"  Ayla \"  ", true, 0, Kind::Type, 0.f, 0.f, "  Ayla ", 0},
        {"+0 type \"say \\\"hi\\\" a\\\\b\"", true, 0, Kind::Type, 0.f, 0.f, "say \"hi\" a\\b", 0},
        {"+0 type a \"word\"", true, 0, Kind::Type, 0.f, 0.f, "a \"word\"", 0},
        {"+0 tap-text \"Quoted\"", true, 0, Kind::TapText, 0.f, 0.f, "\"Quoted\"", 0},
        {"0 wait-scene LogoScene", false, 0, Kind::WaitScene, 0.f, 0.f, "LogoScene", 0},
        {"+0 wait-node RealServerChoosePopup", true, 0, Kind::WaitNode, 0.f, 0.f, "RealServerChoosePopup", 0},
        {"+0 wait-gone LoadingPopup", true, 0, Kind::WaitGone, 0.f, 0.f, "LoadingPopup", 0},
        {"+0 wait-text Touch the screen to start", true, 0, Kind::WaitText, 0.f, 0.f, "Touch the screen to start", 0},
        {"+0 wait-log the road ends here", true, 0, Kind::WaitLog, 0.f, 0.f, "the road ends here", 0},
        {"+0 wait-limit 300", true, 0, Kind::WaitLimit, 0.f, 0.f, "", 300},
        {"+0 delete 250", true, 0, Kind::Delete, 0.f, 0.f, "", 250},
        {"  +30   end   ", true, 30, Kind::End, 0.f, 0.f, "", 0},
        {"+0 tap-text Rank #1 # the comment after it", true, 0, Kind::TapText, 0.f, 0.f, "Rank #1", 0},
        // The explorer's odd texts, typed as they stand: blanks, nothing, a '#', quotes.
        {"+3 type \"a # b\"", true, 3, Kind::Type, 0.f, 0.f, "a # b", 0},
        {"+3 type \"\\\"x\\\" \\\\ &% #\"", true, 3, Kind::Type, 0.f, 0.f, "\"x\" \\ &% #", 0},
        {"+40 idle", true, 40, Kind::Idle, 0.f, 0.f, "", 0},
        // The process ends there and starts again; a reinstall loses the settings store first.
        {"+11 restart", true, 11, Kind::Restart, 0.f, 0.f, "restart", 0},
        {"+0 reinstall", true, 0, Kind::Restart, 0.f, 0.f, "reinstall", 0},
        {"+0 wait-touchable", true, 0, Kind::WaitTouchable, 0.f, 0.f, "", 0},
        {"+0 wait-text-of globalstr1096", true, 0, Kind::WaitTextOf, 0.f, 0.f, "globalstr1096", 0},
        {"+10 tap-text-of globalstr1425 globalstr1393", true, 10, Kind::TapTextOf, 0.f, 0.f,
         "globalstr1425 globalstr1393", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScriptLine> lines;
        std::string error;
        // An ASSERT, because the checks below read lines[0], which a refused script does not
        // provide.
        ASSERT_TRUE(InputScript::parse(c.text, lines, error)) << error;
        ASSERT_EQ(lines.size(), 1u);
        const ScriptLine& line = lines[0];
        // Script lines are counted from 1, as in the error messages.
        EXPECT_EQ(line.number, 1);
        EXPECT_EQ(line.relative, c.relative);
        EXPECT_EQ(line.frame, c.frame);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_FLOAT_EQ(line.x, c.x);
        EXPECT_FLOAT_EQ(line.y, c.y);
        // What a wait-limit line leaves in its text is not pinned down here. A delete line carries
        // a count as well, but its text must be empty.
        if (c.kind != Kind::WaitLimit) {
            EXPECT_EQ(line.text, c.argument);
        }
        EXPECT_EQ(line.count, c.count);
    }
}

TEST(InputScript, ATextOfLineKeepsEachOfItsKeys) {
    std::vector<ScriptLine> lines;
    std::string error;
    // The keys are separated by two blanks, then a tab, and the first line ends in a blank. None
    // of these may produce an empty word, so exactly two keys come out.
    ASSERT_TRUE(InputScript::parse("+0 wait-text-of  globalstr1425\tglobalstr1393 \n+0 tap-text-of globalstr464\n", lines,
                                   error))
        << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"globalstr1425", "globalstr1393"}));
    EXPECT_TRUE(lines[0].isWait());
    EXPECT_EQ(lines[1].words, std::vector<std::string>{"globalstr464"});
    // Both commands take keys the same way, but only the waiting one reports isWait; a tap is an
    // action.
    EXPECT_FALSE(lines[1].isWait());
}

// The values play the part of the command line's --set options, as a map from name to text.
struct ValueCase {
    const char* text;
    ScriptValues values;
    Kind kind;
    const char* argument;
};

// "${NAME}" stands for the value the command line gives, "${NAME:-TEXT}" for TEXT without one,
// wherever in the line they stand; a comment's are not read.
TEST(InputScript, ValuesStandInTheLinesThatNameThem) {
    // Values go in before the command is recognised, which is why "${command:-wait-text} Global 1"
    // reads as a wait-text. A "#" that arrives through a value inside quotes stays text: " # x"
    // put before two blanks gives " # x  ". Only "${" opens a reference, so "$5" and "$ {y}" are
    // left as they stand. The last row names a value that does not exist, yet passes because it
    // stands in a comment.
    const ValueCase cases[] = {
        {"+5 type ${nickname:-Rowan}", {}, Kind::Type, "Rowan"},
        {"+5 type ${nickname:-Rowan}", {{"nickname", "Birch"}}, Kind::Type, "Birch"},
        {"+5 type ${nickname}", {{"nickname", "Birch Vale"}}, Kind::Type, "Birch Vale"},
        {"+5 type \"${nickname:-}\"", {}, Kind::Type, ""},
        {"+5 type \"${nickname:-Rowan}  \"", {{"nickname", " # x"}}, Kind::Type, " # x  "},
        {"+5 type Sir ${first}-${last:-Vane}!", {{"first", "Ayla"}}, Kind::Type, "Sir Ayla-Vane!"},
        {"+0 tap-text-of ${server:-globalstr1425}", {{"server", "globalstr1393"}}, Kind::TapTextOf, "globalstr1393"},
        {"+0 ${command:-wait-text} Global 1", {}, Kind::WaitText, "Global 1"},
        {"+0 wait-text $5 and {x} and $ {y}", {}, Kind::WaitText, "$5 and {x} and $ {y}"},
        {"+0 wait-text Rank #1 # ${no-value} in a comment", {}, Kind::WaitText, "Rank #1"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScriptLine> lines;
        std::string error;
        // This form of parse takes the values; the shorter form used by the other tests has none.
        ASSERT_TRUE(InputScript::parse(c.text, c.values, lines, error)) << error;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].kind, c.kind);
        EXPECT_EQ(lines[0].text, c.argument);
    }
}

TEST(InputScript, AValueWithoutAValueOrAClosingBraceRefusesTheScript) {
    // "${nickname:-}" is a valid reference that yields an empty text, so the complaint comes from
    // type, which then has nothing to type. The quoted form of the same line passes in the test
    // above. A name may not start with a digit or hold a blank, so "${9lives:-x}" is refused even
    // though it brings its own default.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"+0 idle\n+5 type ${nickname}", "line 2: no value for ${nickname}: give one with --set nickname=TEXT"},
        {"+5 type \"${nickname}\"", "line 1: no value for ${nickname}: give one with --set nickname=TEXT"},
        {"+5 type ${nickname", "line 1: \"${\" without its closing \"}\""},
        {"+5 type ${}", "line 1: \"${}\" names no value"},
        {"+5 type ${nickname:-}", "line 1: type needs a text"},
        {"+5 type ${nick name}", "line 1: \"${nick name}\" names no value"},
        {"+5 type ${9lives:-x}", "line 1: \"${9lives:-x}\" names no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, ScriptValues{}, lines, error));
        EXPECT_EQ(error, c.error);
        // The first row has a good line before the bad one, and even that line is not handed out:
        // a refused script yields no lines at all.
        EXPECT_TRUE(lines.empty());
    }
}

TEST(InputScript, ReadsTheActivitysNativeCallsAndAnswers) {
    std::vector<ScriptLine> lines;
    std::string error;
    // A native line is a method, its JNI type descriptor and one argument for each parameter the
    // descriptor lists: two texts, one integer and none in these three.
    ASSERT_TRUE(InputScript::parse("+0 native givediaForStartOneStoreConsumeFunction "
                                   "(Ljava/lang/String;Ljava/lang/String;)V [pack2] token-1\n"
                                   "+0 native givediaFunction (I)V -5\n+0 native promCheck ()V\n"
                                   "+1 answer getIAP_Buy {\"productId\":\"[120dia]\", \"purchaseToken\":\"t\"}\n",
                                   lines, error))
        << error;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].kind, Kind::Native);
    // The words hold method and descriptor first, then the arguments, still as text. The brackets
    // in "[pack2]" belong to the argument.
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"givediaForStartOneStoreConsumeFunction",
                                                        "(Ljava/lang/String;Ljava/lang/String;)V", "[pack2]", "token-1"}));
    // The integer is checked while parsing but kept as the text "-5".
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"givediaFunction", "(I)V", "-5"}));
    EXPECT_EQ(lines[2].words, (std::vector<std::string>{"promCheck", "()V"}));
    EXPECT_EQ(lines[3].kind, Kind::Answer);
    // An answer has exactly two words: the method, then the rest of the line in one piece. The
    // JSON keeps its quotes and the blank after its comma, where splitting at blanks would break
    // it apart.
    EXPECT_EQ(lines[3].words,
              (std::vector<std::string>{"getIAP_Buy", R"({"productId":"[120dia]", "purchaseToken":"t"})"}));
}

TEST(InputScript, AChatLineNamesItsChannelSenderAndMessage) {
    std::vector<ScriptLine> lines;
    std::string error;
    // The channel and the sender are single words and the message is the rest of the line. It
    // holds a lone quote and two "#" that start no comment, and all of them must survive; only the
    // blanks at the end are dropped.
    ASSERT_TRUE(InputScript::parse("+3 chat worldCh_EN 13_Mira 9#\"hi #1 there  ", lines, error)) << error;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, Kind::Chat);
    EXPECT_EQ(lines[0].channel, "worldCh_EN");
    EXPECT_EQ(lines[0].sender, "13_Mira");
    EXPECT_EQ(lines[0].text, "9#\"hi #1 there");
}

TEST(InputScript, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(InputScript::parse("# the road\n\n   \n0 touch 1 2\r\n# more\n+3 end\n", lines, error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 4);
    EXPECT_EQ(lines[0].kind, Kind::Touch);
    // The y coordinate is the last thing before the \r, so this fails if the \r is taken as part
    // of the number.
    EXPECT_FLOAT_EQ(lines[0].y, 2.f);
    EXPECT_EQ(lines[1].number, 6);
    EXPECT_EQ(lines[1].kind, Kind::End);
}

// The expected message is the complete one, with its line number.
struct BadCase {
    const char* text;
    const char* error;
};

TEST(InputScript, NamesTheFirstLineItCannotRead) {
    const BadCase cases[] = {
        {"soon touch 1 2", "line 1: \"soon\" is neither a frame number nor +frames"},
        {"-3 touch 1 2", "line 1: \"-3\" is neither a frame number nor +frames"},
        {"+ touch 1 2", "line 1: \"+\" is neither a frame number nor +frames"},
        {"0 touch 1 2\n5", "line 2: a command is missing"},
        {"0 swipe 1 2", "line 1: unknown command \"swipe\""},
        {"0 touch 1", "line 1: touch needs two coordinates"},
        {"0 touch 1 2 3", "line 1: touch needs two coordinates"},
        {"0 down x 2", "line 1: down needs two coordinates"},
        {"0 touch inf 2", "line 1: touch needs two coordinates"},
        {"0 tap-text", "line 1: tap-text needs a text"},
        {"0 type", "line 1: type needs a text"},
        {"0 type \"   ", "line 1: the quoted text has no closing quote"},
        {"0 type \"a\\\"", "line 1: the quoted text has no closing quote"},
        {"0 type \"a\" b", "line 1: nothing may follow the closing quote"},
        {"0 wait-scene   ", "line 1: wait-scene needs a text"},
        {"0 key home", "line 1: unknown key \"home\""},
        {"0 wait-limit 0", "line 1: wait-limit needs a number of frames above 0"},
        {"0 wait-limit lots", "line 1: wait-limit needs a number of frames above 0"},
        {"0 delete 0", "line 1: delete needs a number of presses above 0"},
        {"0 end now", "line 1: end takes nothing after it"},
        {"0 chat worldCh_EN 13_Mira", "line 1: chat needs a channel, a sender and a message"},
        {"# fine\n0 end\n+1 touch 1 2 3\n0 touch x", "line 3: touch needs two coordinates"},
        {"0 native promCheck", "line 1: native needs a method and its descriptor"},
        {"0 native promCheck (V", "line 1: \"(V\" is no type descriptor"},
        {"0 native givediaFunction (I)V", "line 1: native givediaFunction takes 1 arguments"},
        {"0 native givediaFunction (I)V 1 2", "line 1: native givediaFunction takes 1 arguments"},
        {"0 native givediaFunction (I)V one", "line 1: \"one\" is no integer"},
        {"0 native setFlag (Z)V true", "line 1: native arguments are integers and texts"},
        {"0 answer getIAP_Buy", "line 1: answer needs a method and a text"},
        {"0 type \"a\"b\"", "line 1: nothing may follow the closing quote"},
        {"0 type \"a\" # a comment", "line 1: nothing may follow the closing quote"},
        {"0 idle 5", "line 1: idle takes nothing after it"},
        {"0 wait-touchable 640 360", "line 1: wait-touchable takes nothing after it"},
        {"0 wait-text-of", "line 1: wait-text-of needs a text"},
        {"0 tap-text-of   ", "line 1: tap-text-of needs a text"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for every row, so the check for emptiness below sees only what this parse left.
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, lines, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(lines.empty());
    }
}

}  // namespace
