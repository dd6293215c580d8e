// The command line of a tool, checked against what the tool takes before it
// does anything: --help or -h prints its usage on the output and ends it with
// status 0; an unknown option, an option without its value or a wrong number
// of words prints the reason and the usage on the error stream and ends it
// with status 2, so that a mistyped line never starts a run (nor writes a
// data set into a folder named after an option).
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace CommandLine {

constexpr int kExitUsage = 2;

struct Option {
    std::string name;  // as it is typed: "-w", "--seed"
    bool takesValue = false;
};

struct Spec {
    std::string program;  // the tool's name, for its messages
    std::string usage;    // the whole text, from "usage: " to its last newline
    std::vector<Option> options;
    // Words are the arguments that are no options; after "--" every
    // argument is a word, even one that begins with "-".
    size_t minWords = 0;
    size_t maxWords = 0;
};

struct Args {
    std::map<std::string, std::string> options;  // given ones, a flag with ""
    std::vector<std::string> words;

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    // The option's value, or fallback when it was not given.
    std::string Value(const std::string& name, const std::string& fallback = "") const;
};

// The arguments after the program's name.
std::vector<std::string> Arguments(int argc, char** argv);

// -1 when the tool goes on with args; otherwise the status it ends with at
// once, its usage printed (0 after --help or -h, kExitUsage after a fault).
int Parse(const Spec& spec, const std::vector<std::string>& arguments, Args& args, std::ostream& out,
          std::ostream& err);
// The same for a program's own line, on standard output and error.
int Parse(const Spec& spec, int argc, char** argv, Args& args);

// A fault the tool finds itself in a line that parsed (options that do not
// go together, a word of the wrong kind): the reason, when there is one, and
// the usage on err; kExitUsage.
int Fail(const Spec& spec, std::ostream& err, const std::string& reason = "");
// The same on standard error.
int Fail(const Spec& spec, const std::string& reason = "");

} // namespace CommandLine
