// Arbitrary bytes as the arguments of `persplot-cli render` (split at zero
// bytes): refused with a message, or options that hold together: a name
// for every frame, a picture no larger than the limit once supersampled,
// a warning only for an option that was given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/picture/picture_format.h"
#include "app/options/render_options.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  persplot::RenderTexts texts;
  std::string error;
  if (!persplot::ParseRenderArguments(args, texts, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  // A million frames make a million names: right, but a second's work and
  // a hundred megabytes, which would leave little of the run for the rest.
  if (texts.frames.size() > 4) return 0;
  persplot::RenderOptions options;
  if (!persplot::ReadRenderTexts(texts, options, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  if (options.help) return 0;
  FUZZ_CHECK(error.empty());
  FUZZ_CHECK(options.frames >= 1 && options.frames <= 1000000);
  FUZZ_CHECK(options.frameNames.size() ==
             static_cast<std::size_t>(options.frames));
  FUZZ_CHECK(!options.output.empty());
  const int scale =
      persplot::IsVectorFormat(options.format) ? 1 : options.look.supersample;
  FUZZ_CHECK(options.look.supersample >= 1 && options.look.supersample <= 4);
  FUZZ_CHECK(options.size.width >= 1 && options.size.height >= 1);
  FUZZ_CHECK(static_cast<long>(options.size.width) * scale <= 16384);
  FUZZ_CHECK(static_cast<long>(options.size.height) * scale <= 16384);
  // Several frames never share a name, nor go to standard output.
  if (options.frames > 1) {
    FUZZ_CHECK(options.output != "-");
    FUZZ_CHECK(options.frameNames.front() != options.frameNames.back());
  }
  for (const std::string& warning : options.idleOptions) {
    const std::string option = warning.substr(0, warning.find(' '));
    FUZZ_CHECK(texts.Given(option.c_str()));
  }
  return 0;
}
