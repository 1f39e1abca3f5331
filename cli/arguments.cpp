/*
 * Sorts command-line words into option values, flags and positional arguments, writing through
 * pointers registered before Parse runs. Parse stops at the first error, leaving targets already
 * written as they are.
 */
#include "cli/arguments.h"

namespace persplot::cli {

void Arguments::AddValue(const std::string& name, std::string* target) {
  values_[name] = target;
}

void Arguments::AddFlag(const std::string& name, bool* target) {
  flags_[name] = target;
}

bool Arguments::Parse(const std::vector<std::string>& args,
                      std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      positional_.insert(positional_.end(), args.begin() + i + 1, args.end());
      return true;
    }
    // An empty word or a lone "-" is positional, but "-5" is looked up as an option.
    if (arg.size() < 2 || arg[0] != '-') {
      positional_.push_back(arg);
      continue;
    }
    // Splits at the first '=', so "--a=b=c" gives "b=c"; without one, npos makes name the whole
    // word.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (const auto value = values_.find(name); value != values_.end()) {
      if (equals != std::string::npos) {
        *value->second = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        *value->second = args[++i];  // whatever it is, even "--help"
      } else {
        error = "option " + name + " needs a value";
        return false;
      }
      // Keyed by target, so names sharing one target count as one option.
      given_.insert(value->second);
      continue;
    }
    if (const auto flag = flags_.find(name); flag != flags_.end()) {
      if (equals != std::string::npos) {
        error = "option " + name + " takes no value";
        return false;
      }
      *flag->second = true;
      given_.insert(flag->second);
      continue;
    }
    error = "unknown option " + arg;
    return false;
  }
  return true;
}

}  // namespace persplot::cli
