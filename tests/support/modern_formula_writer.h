// Formulas of the modern language written at random, for the differential
// test and the fuzz target: every operator and function of the language's
// tables, signs, parentheses, constants, parameters, numbers in every
// spelling, names in any case and blanks between the tokens. Every formula
// it writes compiles, unless it is too long for a program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "graph3d/expr/modern_language.h"

namespace graph3d::test {

// The parameters the written formulas use.
inline constexpr std::string_view kWrittenParameters[] = {"a", "B", "alpha_2"};

// `choose(n)` gives a number below n: a random generator's, or a fuzzer's
// bytes.
template <typename ChooseBelow>
class ModernFormulaWriter {
 public:
  explicit ModernFormulaWriter(ChooseBelow choose) : choose_(choose) {}

  // A formula whose operators nest at most `depth` deep.
  std::string Formula(int depth) {
    text_.clear();
    Expression(depth);
    Blank();
    return text_;
  }

 private:
  template <typename Table>
  const auto& OneOf(const Table& table) {
    return table[Choose(std::size(table))];
  }

  std::size_t Choose(std::size_t n) {
    return static_cast<std::size_t>(choose_(n)) % n;
  }

  void Blank() {
    static constexpr std::string_view kBlanks[] = {"", "", "", " ", "  ", "\t"};
    text_ += OneOf(kBlanks);
  }

  void Token(std::string_view token) {
    Blank();
    text_ += token;
  }

  // A name as written: lower case, upper case, or capitalized.
  void Name(std::string_view name) {
    Blank();
    const std::size_t style = Choose(4);
    for (std::size_t i = 0; i < name.size(); ++i) {
      char c = name[i];
      const bool upper = style == 1 || (style == 2 && i == 0);
      if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (style == 3 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      text_ += c;
    }
  }

  void Leaf() {
    static constexpr std::string_view kNumbers[] = {
        "0",      "1",    "2",     "3",    "0.5",   "2.5",  "1e-15", "1E5",
        "2.5e-3", ".5",   "5.",    "16",   "17",    "710",  "1e300", "007.50",
        "1e-320", "1e-400", "0.1", "12",   "1e+2",  "4.5E-1"};
    switch (Choose(6)) {
      case 0: return Name("x");
      case 1: return Name("y");
      case 2: return Token(OneOf(kNumbers));
      case 3: return Name(Choose(2) == 0 ? "pi" : "e");
      case 4: return Name(OneOf(kWrittenParameters));
      default: return Token(OneOf(kNumbers));
    }
  }

  void Expression(int depth) {
    if (depth <= 0 || Choose(5) == 0) return Leaf();
    switch (Choose(4)) {
      case 0: {
        const modern::BinaryOperator& op = OneOf(modern::kBinaryOperators);
        // A comparison in parentheses, so that none follows another.
        const bool compares = !op.groups;
        if (compares) Token("(");
        Expression(depth - 1);
        Token(op.spelling);
        Expression(depth - 1);
        if (compares) Token(")");
        return;
      }
      case 1:
        Token(Choose(4) == 0 ? "+" : "-");
        return Expression(depth - 1);
      case 2: {
        const modern::Function& function = OneOf(modern::kFunctions);
        const int most = function.mostArguments == modern::kAnyNumber
                             ? function.fewestArguments + 2
                             : function.mostArguments;
        const int count =
            function.fewestArguments +
            static_cast<int>(Choose(
                static_cast<std::size_t>(most - function.fewestArguments + 1)));
        Name(function.name);
        Token("(");
        for (int i = 0; i < count; ++i) {
          if (i > 0) Token(",");
          Expression(depth - 1);
        }
        return Token(")");
      }
      default:
        Token("(");
        Expression(depth - 1);
        return Token(")");
    }
  }

  ChooseBelow choose_;
  std::string text_;
};

}  // namespace graph3d::test
