// The formula's variables: the letters X Y Z K T R S N of the language.
#pragma once

namespace graph3d {

// What the evaluator reads for each variable letter. A plot sets VarX and
// VarY for every point; the other six stay 0.
struct FormulaVariables {
  double VarX = 0.0;
  double VarY = 0.0;
  double VarZ = 0.0;
  double VarK = 0.0;
  double VarT = 0.0;
  double VarR = 0.0;
  double VarS = 0.0;
  double VarN = 0.0;
};

}  // namespace graph3d
