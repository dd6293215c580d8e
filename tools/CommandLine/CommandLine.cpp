/*
 * Sorts a tool's arguments into options and words, as its Spec allows. Parse looks for a help
 * request first, then walks the line once, and counts the words last. Each refusal goes through
 * Fail, whose status Parse hands back. The overloads without streams only add standard output and
 * error.
 */
#include "CommandLine/CommandLine.h"

#include <algorithm>
#include <iostream>

namespace CommandLine {

std::string Args::Value(const std::string& name, const std::string& fallback) const
{
    const auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

std::vector<std::string> Arguments(int argc, char** argv)
{
    // With argc 0 the range from argv + 1 to argv + argc would run backwards, hence the test.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

int Fail(const Spec& spec, std::ostream& err, const std::string& reason)
{
    if (!reason.empty())
        err << spec.program << ": " << reason << "\n";
    err << spec.usage;
    err.flush();
    return kExitUsage;
}

int Fail(const Spec& spec, const std::string& reason)
{
    return Fail(spec, std::cerr, reason);
}

int Parse(const Spec& spec, int argc, char** argv, Args& args)
{
    return Parse(spec, Arguments(argc, argv), args, std::cout, std::cerr);
}

int Parse(const Spec& spec, const std::vector<std::string>& arguments, Args& args, std::ostream& out,
          std::ostream& err)
{
    // Nothing from an earlier parse stays in args.
    args = Args{};
    // Help is answered whatever else the line holds.
    for (const std::string& a : arguments) {
        if (a == "--")
            break;
        if (a == "--help" || a == "-h") {
            out << spec.usage;
            out.flush();
            return 0;
        }
    }
    bool optionsEnd = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // "-" alone is a word, as is everything after "--".
        if (optionsEnd || a.size() < 2 || a[0] != '-') {
            args.words.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnd = true;
            continue;
        }
        const auto option =
            std::find_if(spec.options.begin(), spec.options.end(), [&](const Option& o) { return o.name == a; });
        if (option == spec.options.end())
            return Fail(spec, err, "unknown option " + a);
        if (!option->takesValue) {
            args.options[a] = "";
            continue;
        }
        if (i + 1 == arguments.size())
            return Fail(spec, err, a + " needs a value");
        // The next argument is taken whatever it looks like: "--seed -5" stores "-5". An option
        // given twice keeps its last value.
        args.options[a] = arguments[++i];
    }
    if (args.words.size() < spec.minWords || args.words.size() > spec.maxWords)
        return Fail(spec, err,
                    args.words.size() < spec.minWords ? "too few arguments" : "too many arguments");
    return -1;
}

} // namespace CommandLine
