/*
 * Turns the text of a modern formula into a postfix program in stages, each of which can stop with
 * the first fault: the text is split into tokens, the tokens become a syntax tree, and a walk of
 * the tree writes operands before their operators into fixed slots. Names get their meaning only
 * in that walk, where one that matches nothing becomes a numbered parameter slot. BindParameters
 * later copies the program and replaces those slots by numbers, so one compiled formula can be
 * bound again with other values. Bind only after a successful compilation, as a failed one may
 * leave its output half written.
 */
#include "graph3d/expr/modern_compiler.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "graph3d/expr/modern_error.h"
#include "graph3d/expr/modern_language.h"
#include "graph3d/expr/modern_parser.h"
#include "graph3d/expr/modern_tokenizer.h"

namespace graph3d {
namespace {

using modern::FormulaError;
using modern::SyntaxNode;
using modern::SyntaxTree;
using Kind = SyntaxNode::Kind;

// Longer formulas are refused before they are read; no program could hold
// one anyway, blanks aside.
constexpr std::size_t kLongestFormula = 65536;

// A program keeps its last slot for an end marker.
constexpr int kMostItems = kProgramSlots - 1;

// Folds only A to Z, whatever the locale, and returns other bytes unchanged, so names that differ
// in the case of an accented letter stay different.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view name) {
  std::string lowered(name);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) {
                                              return Lower(x) == Lower(y);
                                            });
}

const modern::Function* FunctionNamed(std::string_view name) {
  for (const modern::Function& function : modern::kFunctions) {
    if (SameName(function.name, name)) return &function;
  }
  return nullptr;
}

const modern::Constant* ConstantNamed(std::string_view name) {
  for (const modern::Constant& constant : modern::kConstants) {
    if (SameName(constant.name, name)) return &constant;
  }
  return nullptr;
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string Arguments(int count) {
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// Writes the program of a syntax tree, looking up its names.
class Compiler {
 public:
  // Every slot starts as an end marker, so the program ends right after the last step written,
  // without a closing write. The parameters are cleared because slot indexes count from an empty
  // list and `out` may hold an earlier formula.
  Compiler(std::span<const std::string_view> variables, ModernFormula& out)
      : variables_(variables), out_(out) {
    for (PostfixItem& slot : out_.program.items) slot = {code::kEnd, 0.0};
    out_.parameters.clear();
  }

  // Writes a subtree in postfix order by recursion: x - 1 gives X, 1, '-'. The && chains stop at
  // the first failure, so error_ keeps the first fault met, and false passes up to Compile.
  bool Node(const SyntaxTree& tree, int index) {
    const SyntaxNode& node = tree.nodes[static_cast<std::size_t>(index)];
    switch (node.kind) {
      case Kind::kNumber:
        return Write(code::kNumber, node.column, node.number);
      case Kind::kName:
        return Name(node);
      case Kind::kNegate:
        return Node(tree, node.operands[0]) &&
               Write(code::kUnaryMinus, node.column);
      case Kind::kBinary:
        return Node(tree, node.operands[0]) && Node(tree, node.operands[1]) &&
               Write(node.code, node.column);
      case Kind::kCall:
        return Call(tree, node);
    }
    return Fail(node.column, "unknown syntax");  // not reached
  }

  const FormulaError& Error() const { return error_; }

 private:
  int VariableIndex(std::string_view name) const {
    for (std::size_t i = 0; i < variables_.size(); ++i) {
      if (SameName(variables_[i], name)) return static_cast<int>(i);
    }
    return -1;
  }

  // A variable, a constant or else a parameter; a function needs "(".
  bool Name(const SyntaxNode& node) {
    // The order of the lookups decides clashes: a variable hides a constant of the same name, and
    // both hide a function when no parenthesis follows.
    if (const int variable = VariableIndex(node.name); variable >= 0) {
      return Write(variable == 0 ? 'X' : 'Y', node.column);
    }
    if (const modern::Constant* constant = ConstantNamed(node.name)) {
      return Write(code::kNumber, node.column, constant->value);
    }
    if (FunctionNamed(node.name) != nullptr) {
      return Fail(node.column,
                  "function " + Quoted(node.name) + " without '(' and its " +
                      "arguments");
    }
    const std::string name = Lowered(node.name);
    const auto known = std::find(out_.parameters.begin(),
                                 out_.parameters.end(), name);
    // The index is taken before push_back, which may invalidate `known`. For a new name it equals
    // the old size, the place the name is about to get: a*b + a writes 0, 1 and 0.
    const auto index = static_cast<double>(known - out_.parameters.begin());
    if (known == out_.parameters.end()) out_.parameters.push_back(name);
    return Write(code::kParameter, node.column, index);
  }

  bool Call(const SyntaxTree& tree, const SyntaxNode& node) {
    const modern::Function* function = FunctionNamed(node.name);
    if (function == nullptr) {
      if (VariableIndex(node.name) >= 0 || ConstantNamed(node.name) != nullptr) {
        return Fail(node.column, Quoted(node.name) + " is not a function");
      }
      return Fail(node.column, "unknown function " + Quoted(node.name));
    }
    const int count = static_cast<int>(node.operands.size());
    // This check guards the operand accesses below: each function in the table takes at least one
    // argument, and If reads three.
    if (count < function->fewestArguments || count > function->mostArguments) {
      const std::string takes =
          function->fewestArguments == function->mostArguments
              ? Arguments(function->fewestArguments)
              : "at least " + Arguments(function->fewestArguments);
      return Fail(node.column, Quoted(node.name) + " takes " + takes +
                                   ", not " + std::to_string(count));
    }
    if (function->code == code::kIf) return If(tree, node);
    if (!Node(tree, node.operands[0])) return false;
    if (count == 1) return Write(function->code, node.column);
    // Pairwise from the left: min(a, b, c) is min(min(a, b), c).
    for (std::size_t i = 1; i < node.operands.size(); ++i) {
      if (!Node(tree, node.operands[i]) || !Write(function->code, node.column)) {
        return false;
      }
    }
    return true;
  }

  // "c kIf a kElse b kEndIf", the jumps' distances written once known.
  bool If(const SyntaxTree& tree, const SyntaxNode& node) {
    if (!Node(tree, node.operands[0])) return false;
    // Each distance counts from the jump's own slot and is filled in once the branch it skips is
    // written. if(x, 1, 2) takes slots 0 to 5 as X, kIf, 1, kElse, 2, kEndIf: kIf in slot 1 gets 4
    // - 1 = 3 and so points at slot 4, kElse in slot 3 gets 5 - 3 = 2 and points at slot 5.
    const int ifSlot = written_;
    if (!Write(code::kIf, node.column) || !Node(tree, node.operands[1])) {
      return false;
    }
    const int elseSlot = written_;
    if (!Write(code::kElse, node.column)) return false;
    Slot(ifSlot).value = written_ - ifSlot;
    if (!Node(tree, node.operands[2])) return false;
    Slot(elseSlot).value = written_ - elseSlot;
    return Write(code::kEndIf, node.column);
  }

  PostfixItem& Slot(int index) {
    return out_.program.items[static_cast<std::size_t>(index)];
  }

  bool Write(unsigned char itemCode, int column, double value = 0.0) {
    // Refusing the step here keeps the last slot as the end marker the constructor put there.
    if (written_ >= kMostItems) {
      return Fail(column, "formula too long: more than " +
                              std::to_string(kMostItems) + " steps");
    }
    Slot(written_++) = {itemCode, value};
    return true;
  }

  bool Fail(int column, std::string what) {
    error_ = {column, std::move(what)};
    return false;
  }

  std::span<const std::string_view> variables_;
  ModernFormula& out_;
  int written_ = 0;
  FormulaError error_;
};

std::optional<FormulaError> Compile(std::string_view formula,
                                    std::span<const std::string_view> variables,
                                    ModernFormula& compiled) {
  if (formula.size() > kLongestFormula) {
    // The column is that of the first character over the limit, 65537.
    return FormulaError{static_cast<int>(kLongestFormula) + 1,
                        "formula too long"};
  }
  std::vector<modern::Token> tokens;
  if (auto error = modern::Tokenize(formula, tokens)) return error;
  SyntaxTree tree;
  if (auto error = modern::Parse(tokens, tree)) return error;
  // Every node writes at least one step: a larger tree cannot fit, and the
  // compiler's recursion stays as short as the program.
  if (tree.nodes.size() > static_cast<std::size_t>(kMostItems)) {
    return FormulaError{tree.nodes[kMostItems].column,
                        "formula too long: more than " +
                            std::to_string(kMostItems) + " steps"};
  }
  Compiler compiler(variables, compiled);
  if (!compiler.Node(tree, tree.root)) return compiler.Error();
  return std::nullopt;
}

}  // namespace

// Folds case as SameName does, so names that differ only in ASCII case are one key in
// ParameterValues, and a lookup finds the value under either spelling.
bool NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char x, char y) { return Lower(x) < Lower(y); });
}

std::string CompileModernFormula(std::string_view formula,
                                 std::span<const std::string_view> variables,
                                 ModernFormula& compiled) {
  // Name knows just two slots, X and Y, so a third variable would be read as the second.
  if (variables.size() > 2) {
    throw std::invalid_argument("CompileModernFormula: more than two variables");
  }
  if (auto error = Compile(formula, variables, compiled)) return error->Text();
  return "";
}

std::string BindParameters(const ModernFormula& formula,
                           const ParameterValues& values,
                           PostfixProgram& program) {
  // bound[i] belongs to parameters[i], the index the compiler stored in the slot. The values are
  // all checked before `program` is assigned, so a missing one returns without changing it.
  std::vector<double> bound;
  bound.reserve(formula.parameters.size());
  for (const std::string& name : formula.parameters) {
    const auto found = values.find(name);
    if (found == values.end()) {
      return "parameter " + Quoted(name) + " has no value";
    }
    if (!std::isfinite(found->second)) {
      return "parameter " + Quoted(name) + " is not a finite number";
    }
    bound.push_back(found->second);
  }
  program = formula.program;
  for (PostfixItem& slot : program.items) {
    if (slot.code != code::kParameter) continue;
    // Written as a negated range so that a NaN index fails too: with two parameters 0 and 1 pass
    // and 2 is refused. Without the check the index below could reach past `bound`.
    if (!(slot.value >= 0.0 && slot.value < static_cast<double>(bound.size()))) {
      throw std::invalid_argument("BindParameters: not a compiled formula");
    }
    slot = {code::kNumber, bound[static_cast<std::size_t>(slot.value)]};
  }
  return "";
}

}  // namespace graph3d
