/*
 * Matches command-line arguments against registered option names and writes their values straight
 * into variables the caller owns. The Add calls fill maps from name to target pointer, so they
 * have to come before Parse, and the targets must still exist while it runs. Parse walks the
 * arguments from left to right and records the address of each target it sets. Given looks up that
 * address, so two names registered with one target count as the same option.
 */
#include "app/options/arguments.h"

namespace persplot {

void Arguments::AddValue(const std::string& name, std::string* target) {
  values_[name] = target;
}

void Arguments::AddFlag(const std::string& name, bool* target) {
  flags_[name] = target;
}

void Arguments::AddList(const std::string& name,
                        std::vector<std::string>* target) {
  lists_[name] = target;
}

void Arguments::AddRepeated(const std::string& name,
                            std::vector<std::string>* every) {
  repeated_[name] = every;
}

bool Arguments::Parse(const std::vector<std::string>& args,
                      std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      positional_.insert(positional_.end(), args.begin() + i + 1, args.end());
      return true;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      positional_.push_back(arg);
      continue;
    }
    // Without "=" the position is npos and substr takes the whole argument, so the name comes out
    // right in both forms.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    // The value after "=" or in the next argument, whatever it is, even
    // "--help".
    auto takeValue = [&](std::string& value) {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // Advancing i consumes the value, so the loop does not go on to read it as an option.
        value = args[++i];
      } else {
        error = "option " + name + " needs a value";
        return false;
      }
      return true;
    };
    if (const auto value = values_.find(name); value != values_.end()) {
      if (!takeValue(*value->second)) return false;
      given_.insert(value->second);
      // Reached just for value options: a name in repeated_ alone would end as unknown.
      if (const auto every = repeated_.find(name); every != repeated_.end()) {
        every->second->push_back(*value->second);
      }
      continue;
    }
    if (const auto list = lists_.find(name); list != lists_.end()) {
      std::string value;
      if (!takeValue(value)) return false;
      list->second->push_back(std::move(value));
      given_.insert(list->second);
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

}  // namespace persplot
