/*
 * Checks how a command line is split into options and words by a tool's Spec, and what is printed
 * when it is refused. Parse fills Args and answers -1 when the tool may go on, or else the status
 * to exit with. Help goes to the first stream and faults to the second, each with the usage.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CommandLine/CommandLine.h"

namespace {

// Takes one or two words; -q stands alone, while --out uses up the argument after it, even one
// that starts with a dash.
const CommandLine::Spec kTool{"tool", "usage: tool [-q] [--out DIR] IN [OUT]\n", {{"-q", false}, {"--out", true}}, 1, 2};

TEST(ToolCommandLine, ALineIsTakenOrRefusedWithTheUsage)
{
    struct Case {
        const char* what;
        std::vector<std::string> line;
        // -1 to go on, 0 after help, 2 for a fault.
        int status;
        const char* out;
        const char* err;  // the reason before the usage
        std::vector<std::string> words;
        std::string outValue;
    };
    const Case cases[] = {
        {"words only", {"a", "b"}, -1, "", "", {"a", "b"}, ""},
        {"options anywhere", {"-q", "a", "--out", "d"}, -1, "", "", {"a"}, "d"},
        {"a value is taken as it stands", {"--out", "-q", "a"}, -1, "", "", {"a"}, "-q"},
        {"- alone is a word", {"-"}, -1, "", "", {"-"}, ""},
        {"after -- every argument is a word", {"a", "--", "-q"}, -1, "", "", {"a", "-q"}, ""},
        {"--help", {"--help"}, 0, "usage: tool", "", {}, ""},
        {"-h among other faults", {"--bad", "-h", "x", "y", "z"}, 0, "usage: tool", "", {}, ""},
        {"-h after -- is a word", {"--", "-h"}, -1, "", "", {"-h"}, ""},
        {"an unknown option", {"a", "--bad"}, 2, "", "tool: unknown option --bad\n", {}, ""},
        {"a value missing", {"a", "--out"}, 2, "", "tool: --out needs a value\n", {}, ""},
        {"too few words", {"-q"}, 2, "", "tool: too few arguments\n", {}, ""},
        {"too many words", {"a", "b", "c"}, 2, "", "tool: too many arguments\n", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out, err;
        CommandLine::Args args;
        EXPECT_EQ(CommandLine::Parse(kTool, c.line, args, out, err), c.status);
        if (c.status == 0) {
            EXPECT_EQ(out.str(), kTool.usage);
            EXPECT_EQ(err.str(), "");
        } else if (c.status == CommandLine::kExitUsage) {
            EXPECT_EQ(out.str(), "");
            EXPECT_EQ(err.str(), std::string(c.err) + kTool.usage);
        } else {
            // An accepted line prints nothing on either stream.
            EXPECT_EQ(out.str() + err.str(), "");
            EXPECT_EQ(args.words, c.words);
            // An option that was not given yields the fallback, here the empty string.
            EXPECT_EQ(args.Value("--out", ""), c.outValue);
        }
    }
}

TEST(ToolCommandLine, AToolsOwnFaultGivesTheReasonAndTheUsage)
{
    std::ostringstream err;
    EXPECT_EQ(CommandLine::Fail(kTool, err, "IN is no pack"), CommandLine::kExitUsage);
    EXPECT_EQ(err.str(), "tool: IN is no pack\n" + kTool.usage);
    // With no reason given, the usage stands alone, without a "tool: " line before it.
    std::ostringstream bare;
    CommandLine::Fail(kTool, bare);
    EXPECT_EQ(bare.str(), kTool.usage);
}

} // namespace
