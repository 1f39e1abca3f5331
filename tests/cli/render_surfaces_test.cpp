// persplot-cli render with several and parametric surfaces: what each
// mistake ends with, and which surface a message names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace persplot::testing {
namespace {

using CliSurfacesTest = CliRunTest;

TEST_F(CliSurfacesTest, EachMistakeEndsWithItsStatusAndNamesItsSurface) {
  const std::string torus =
      "--parametric=(1+0.4*cos(v))*cos(u) ; (1+0.4*cos(v))*sin(u) ; 0.4*sin(v)";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;  // in stderr
  } cases[] = {
      {{"--formula=x", "--formula=y", torus}, 0, ""},
      {{"--formula=x", "--formula=y+"}, 1,
       "surface 2 (y+): column 3: operand expected"},
      {{"--parametric=u ; v ; w*", "--u=0:1"}, 1,
       "surface 1 (u ; v ; w*), Z: column 3: operand expected"},
      {{"--formula=x", "--parametric=u ; v"}, 64,
       "surface 2: a parametric surface must be X ; Y ; Z"},
      {{torus, "--u=0:2*pi:3"}, 64, "--u must be A:B"},
      {{torus, "--v=1:1"}, 64, "--v must be A:B with A and B apart"},
      {{torus, "--u=0:2*k", "--set=k=3"}, 0, ""},
      {{"--u=0:1"}, 64, "--u and --v need --parametric"},
      // Half of the sphere has no value: reported for its surface, and
      // with --strict the status says so.
      {{"--formula=x", "--parametric=u ; v ; sqrt(u-1)", "--u=0:2", "--v=0:1",
        "--segm-x=4", "--segm-y=4"},
       0, "surface 2 (u ; v ; sqrt(u-1)): 10 of 25 points undefined"},
      {{"--formula=x", "--parametric=u ; v ; sqrt(u-1)", "--u=0:2", "--v=0:1",
        "--segm-x=4", "--segm-y=4", "--strict"},
       1, "surface 2"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"render", "--modern", "-o", Path("s.png")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args.back());
    const CliResult result = Run(args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // Without --modern each of them is a usage error.
  for (const std::string& option : {std::string("--parametric=u;v;1"),
                                    std::string("--u=0:1")}) {
    const CliResult classic = Run({"render", "-o", Path("c.png"), option});
    EXPECT_EQ(classic.status, 64) << option;
  }
  const CliResult twice =
      Run({"render", "-o", Path("c.png"), "--formula=x", "--formula=y"});
  EXPECT_EQ(twice.status, 64);
  EXPECT_NE(twice.err.find("need --modern"), std::string::npos) << twice.err;
}

}  // namespace
}  // namespace persplot::testing
