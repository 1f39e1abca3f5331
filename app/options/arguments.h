// A small command-line option parser: "--name VALUE", "--name=VALUE",
// flags, "--" to end the options, positional arguments.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace persplot {

class Arguments {
 public:
  // An option that takes a value, stored verbatim into *target: also when
  // it starts with "-", and also when it is "-h" or "--help".
  void AddValue(const std::string& name, std::string* target);
  // An option without a value.
  void AddFlag(const std::string& name, bool* target);
  // An option that takes a value and may be given again: each value is
  // appended to *target, verbatim.
  void AddList(const std::string& name, std::vector<std::string>* target);
  // Every value given to the value option `name` (added with AddValue,
  // which keeps the last), in order, also appended to *every.
  void AddRepeated(const std::string& name, std::vector<std::string>* every);

  // Parses args; false with a message in `error` on an unknown option, a
  // missing value or a value given to a flag. Arguments that are not
  // options are collected in order; a lone "-" is one of them.
  bool Parse(const std::vector<std::string>& args, std::string& error);

  const std::vector<std::string>& Positional() const { return positional_; }
  // Whether an option storing into `target` was given.
  bool Given(const void* target) const { return given_.count(target) != 0; }

 private:
  std::map<std::string, std::string*> values_;
  std::map<std::string, bool*> flags_;
  std::map<std::string, std::vector<std::string>*> lists_;
  std::map<std::string, std::vector<std::string>*> repeated_;
  std::vector<std::string> positional_;
  std::set<const void*> given_;
};

}  // namespace persplot
