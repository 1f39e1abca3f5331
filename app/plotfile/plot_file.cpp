/*
 * Converts between the text of a plot file and a PlotFile, in which each value is kept as text.
 * ReadPlotFile parses with toml++, takes the top-level keys in the order of the file, checks each
 * against the caller's list and stops at the first error. WritePlotFile goes the other way, in the
 * order of the caller's list, and chooses a TOML form for each text that reads back to the same
 * text.
 */
#include "app/plotfile/plot_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

// One translation unit holds the whole of toml++, compiled here with the
// rest of the program (and instrumented with it for the fuzzer); errors
// come back as values.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

namespace persplot {
namespace {

std::string ShortestText(double value) {
  std::array<char, 32> buffer;
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

int LineOf(const toml::source_region& region) {
  return static_cast<int>(region.begin.line);
}

std::string Located(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// Worded to follow "not" in an error message.
const char* TypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "a whole number";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "true or false";
    default: return "a date or time";
  }
}

// A number's text, or nothing when the node is no finite number.
std::optional<std::string> NumberText(const toml::node& node) {
  // The spelling in the file is lost: 0x10 becomes "16".
  if (const auto* whole = node.as_integer()) return std::to_string(whole->get());
  if (const auto* real = node.as_floating_point()) {
    // TOML has inf and nan as floats, so they have to be refused here.
    if (!std::isfinite(real->get())) return std::nullopt;
    return ShortestText(real->get());
  }
  return std::nullopt;
}

// The text of a value that takes a text: a string or a finite number.
bool ValueText(const toml::node& node, const std::string& key,
               const char* takes, std::string& text, std::string& error) {
  // A string is taken as it stands, even when it does not look like a number.
  if (const auto* string = node.as_string()) {
    text = string->get();
    return true;
  }
  if (node.is_number()) {
    if (const std::optional<std::string> number = NumberText(node)) {
      text = *number;
      return true;
    }
    error = Located(LineOf(node.source()),
                    "key '" + key + "': not a finite number");
    return false;
  }
  error = Located(LineOf(node.source()), "key '" + key + "' takes " + takes +
                                             ", not " + TypeName(node));
  return false;
}

// Appends the entries in the order of toml++'s table; ReadPlotFile sorts them afterwards. Messages
// name a key with its table, as in "set.a". A table nested in this one is refused by ValueText.
bool ReadParameters(const toml::table& table, PlotFile& file,
                    std::string& error) {
  for (const auto& [key, node] : table) {
    const std::string name(key.str());
    PlotEntry entry{name, {}, LineOf(key.source())};
    if (!ValueText(node, std::string(kParameterTable) + "." + name,
                   "a number or a string", entry.text, error)) {
      return false;
    }
    file.parameters.push_back(std::move(entry));
  }
  return true;
}

// The result points into the caller's list; nullptr means that the name is unknown.
const PlotKey* KeyNamed(std::span<const PlotKey> keys, std::string_view name) {
  for (const PlotKey& key : keys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

// The table's entries in the file's order (toml++ keeps them sorted).
std::vector<std::pair<const toml::key*, const toml::node*>> InFileOrder(
    const toml::table& table) {
  // These are pointers into the table, not copies, so the parsed document must outlive the list.
  std::vector<std::pair<const toml::key*, const toml::node*>> entries;
  for (const auto& [key, node] : table) entries.emplace_back(&key, &node);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) {
                     const auto& p = a.first->source().begin;
                     const auto& q = b.first->source().begin;
                     return p.line != q.line ? p.line < q.line
                                             : p.column < q.column;
                   });
  return entries;
}

}  // namespace

bool ReadPlotFile(std::string_view text, std::span<const PlotKey> keys,
                  PlotFile& file, std::string& error) {
  // Entries from an earlier read are dropped first. After a failure, file holds what was read
  // before the error.
  file = {};
  toml::parse_result parsed = toml::parse(text);
  if (!parsed) {
    error = Located(LineOf(parsed.error().source()),
                    std::string(parsed.error().description()));
    return false;
  }
  for (const auto& [keyPointer, nodePointer] : InFileOrder(parsed.table())) {
    const toml::key& key = *keyPointer;
    const toml::node& node = *nodePointer;
    const std::string name(key.str());
    const int line = LineOf(key.source());
    // Tested before the caller's keys, so this name is always the parameter table, even if the
    // list holds it too.
    if (name == kParameterTable) {
      const toml::table* table = node.as_table();
      if (table == nullptr) {
        error = Located(line, "'" + name + "' must be a table of parameters, "
                              "not " + TypeName(node));
        return false;
      }
      if (!ReadParameters(*table, file, error)) return false;
      continue;
    }
    const PlotKey* known = KeyNamed(keys, name);
    if (known == nullptr) {
      error = Located(line, "unknown key '" + name + "'");
      return false;
    }
    PlotEntry entry{name, {}, line};
    // A flag needs a real boolean; the string "true" is refused.
    if (known->flag) {
      const auto* boolean = node.as_boolean();
      if (boolean == nullptr) {
        error = Located(line, "key '" + name + "' takes true or false, not " +
                                  TypeName(node));
        return false;
      }
      entry.text = boolean->get() ? "true" : "false";
    } else if (!ValueText(node, name, "a string or a number", entry.text,
                          error)) {
      return false;
    }
    file.settings.push_back(std::move(entry));
  }
  // The parameters in the file's order too.
  std::stable_sort(file.parameters.begin(), file.parameters.end(),
                   [](const PlotEntry& a, const PlotEntry& b) {
                     return a.line < b.line;
                   });
  return true;
}

// The outer loop runs over keys, so the settings come out in that order whatever their order in
// file, and a setting whose key is not listed is left out.
std::string WritePlotFile(const PlotFile& file,
                          std::span<const PlotKey> keys) {
  std::ostringstream out;
  out << "# persplot plot file: persplot FILE opens it, persplot-cli render "
         "FILE -o PICTURE draws it\n";
  for (const PlotKey& key : keys) {
    for (const PlotEntry& entry : file.settings) {
      if (entry.key != key.name) continue;
      out << entry.key << " = ";
      if (key.flag) {
        // Any text other than "true" is written as false.
        out << toml::value<bool>(entry.text == "true");
      } else {
        // Streaming a toml::value adds the quotes and escapes. A text "12" is written as a string,
        // not a number, and reads back as the same "12".
        out << toml::value<std::string>(entry.text);
      }
      out << '\n';
    }
  }
  // The table must follow the settings, because in TOML a key after a table header belongs to that
  // table.
  if (!file.parameters.empty()) out << "\n[" << kParameterTable << "]\n";
  for (const PlotEntry& parameter : file.parameters) {
    // A name that is no bare key is quoted (a plot file read may hold one;
    // no formula uses it).
    const bool bare =
        !parameter.key.empty() &&
        std::all_of(parameter.key.begin(), parameter.key.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                 (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
    if (bare) {
      out << parameter.key;
    } else {
      out << toml::value<std::string>(parameter.key);
    }
    out << " = ";
    double value = 0.0;
    const char* end = parameter.text.data() + parameter.text.size();
    // A number must use up the whole text and be spelled as ShortestText would spell it. "2.5"
    // passes; "2.5x" leaves a rest, and "2.50" would come back as "2.5", so both are written as
    // strings.
    const auto read = std::from_chars(parameter.text.data(), end, value);
    // A number as its own shortest text, which is a TOML number too
    // (toml++ would print all 17 digits); but "-0" would be the whole
    // number 0.
    if (read.ec == std::errc() && read.ptr == end && std::isfinite(value) &&
        ShortestText(value) == parameter.text && parameter.text != "-0") {
      out << parameter.text;
    } else {
      out << toml::value<std::string>(parameter.text);
    }
    out << '\n';
  }
  return out.str();
}

}  // namespace persplot
