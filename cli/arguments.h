// A small command-line option parser: "--name VALUE", "--name=VALUE",
// flags, "--" to end the options, positional arguments.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace persplot::cli {

class Arguments {
 public:
  // An option that takes a value, stored verbatim into *target (also when
  // it starts with "-").
  void AddValue(const std::string& name, std::string* target);
  // An option without a value.
  void AddFlag(const std::string& name, bool* target);

  // Parses args; false with a message in `error` on an unknown option or a
  // missing value. Arguments that are not options are collected in order.
  bool Parse(const std::vector<std::string>& args, std::string& error);

  const std::vector<std::string>& Positional() const { return positional_; }

 private:
  std::map<std::string, std::string*> values_;
  std::map<std::string, bool*> flags_;
  std::vector<std::string> positional_;
};

}  // namespace persplot::cli
