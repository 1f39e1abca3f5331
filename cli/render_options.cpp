#include "cli/render_options.h"

#include <optional>
#include <string_view>

#include "app/field_reading.h"
#include "app/number_text.h"
#include "cli/arguments.h"
#include "cli/field_options.h"
#include "cli/frame_names.h"
#include "graph3d/fault.h"

namespace persplot::cli {
namespace {

constexpr int kMaxFrames = 1'000'000;
constexpr std::int32_t kLargestPicture = 16384;

// "WxH" with each side a whole number from 1 to kLargestPicture.
bool ParseSize(const std::string& text, PictureSize& size) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](std::string_view digits, std::int32_t& value) {
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= kLargestPicture;
  };
  const std::string_view all(text);
  return side(all.substr(0, x), size.width) &&
         side(all.substr(x + 1), size.height);
}

// The texts of the options that only the modern renderer knows.
struct ModernTexts {
  bool modern = false;
  std::string size;
  std::string supersample;
  std::string colour;  // --colour or --color
  std::string palette;
  bool colourGiven = false;
  bool paletteGiven = false;
};

bool ParseColouring(const std::string& text, Colouring& colouring) {
  if (text == "height") {
    colouring = Colouring::kHeight;
  } else if (text == "sides") {
    colouring = Colouring::kTwoColours;
  } else {
    return false;
  }
  return true;
}

bool ParseModernOptions(const ModernTexts& texts, RenderOptions& options,
                        std::string& error) {
  if (!texts.size.empty() && !ParseSize(texts.size, options.size)) {
    error = "--size must be WxH, each from 1 to 16384: " + texts.size;
    return false;
  }
  ModernLook& look = options.look;
  if (!texts.modern) {
    if (options.fit || !texts.supersample.empty() || look.axes ||
        texts.colourGiven || texts.paletteGiven) {
      error = "--fit, --supersample, --axes, --colour and --palette need "
              "--modern";
      return false;
    }
    if (IsVectorFormat(options.format)) {
      error = "SVG and PDF pictures need --modern";
      return false;
    }
  }
  if (!texts.supersample.empty()) {
    const std::string& k = texts.supersample;
    if (k.size() != 1 || k[0] < '1' || k[0] > '4') {
      error = "--supersample must be 1, 2, 3 or 4: " + k;
      return false;
    }
    look.supersample = k[0] - '0';
  }
  if (texts.colourGiven && !ParseColouring(texts.colour, look.colouring)) {
    error = "--colour must be height or sides: " + texts.colour;
    return false;
  }
  if (texts.paletteGiven) {
    const std::optional<Palette> palette = PaletteNamed(texts.palette);
    if (!palette) {
      error = "--palette must be viridis, cividis or gray: " + texts.palette;
      return false;
    }
    look.palette = *palette;
  }
  look.edges = options.edges;
  options.renderer = texts.modern ? Renderer::kModern : Renderer::kClassic;
  return true;
}

bool IsNumericField(std::string EditFields::*field) {
  for (const NumericField& numeric : kNumericFields) {
    if (numeric.text == field) return true;
  }
  return false;
}

// A whole number of frames, 1 to kMaxFrames, in plain digits.
bool ParseFrames(const std::string& text, int& frames) {
  if (text.empty() || text.size() > 7) return false;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxFrames) return false;
  frames = static_cast<int>(value);
  return true;
}

bool ParseTurn(const std::string& text, double& turn) {
  try {
    const std::optional<double> value = ParseWellFormedNumber(text);
    if (!value) return false;
    turn = *value;
    return true;
  } catch (const graph3d::FloatingPointFault&) {
    return false;
  }
}

bool ChooseFormat(const std::string& output, const std::string& formatText,
                  PictureFormat& format, std::string& error) {
  std::optional<PictureFormat> named;
  if (!formatText.empty()) {
    named = ParseFormat(formatText);
    if (!named) {
      error = "--format must be png, ppm, svg or pdf: " + formatText;
      return false;
    }
  }
  const std::optional<PictureFormat> byName =
      IsStandardOutput(output) ? std::nullopt : FormatOfName(output);
  if (byName && named && *byName != *named) {
    error = "--format " + formatText + " contradicts the name " + output;
    return false;
  }
  if (byName) {
    format = *byName;
  } else if (named) {
    format = *named;
  } else if (IsStandardOutput(output)) {
    format = PictureFormat::kPng;
  } else {
    error = "the output name must end in .png, .ppm, .svg or .pdf, or "
            "--format must say which: " + output;
    return false;
  }
  return true;
}

}  // namespace

bool ParseRenderOptions(const std::vector<std::string>& args,
                        RenderOptions& options, std::string& error) {
  EditFields& f = options.fields;
  std::string formatText;
  std::string framesText;
  std::string turnText;
  ModernTexts modern;
  Arguments parser;
  for (const FieldOption& option : kFieldOptions) {
    parser.AddValue(option.name, &(f.*option.field));
  }
  parser.AddFlag("--edges", &options.edges);
  parser.AddFlag("--fix-y2", &options.fixY2);
  parser.AddFlag("--strict", &options.strict);
  parser.AddFlag("--modern", &modern.modern);
  parser.AddFlag("--fit", &options.fit);
  parser.AddValue("--size", &modern.size);
  parser.AddValue("--supersample", &modern.supersample);
  parser.AddFlag("--axes", &options.look.axes);
  parser.AddValue("--colour", &modern.colour);
  parser.AddValue("--color", &modern.colour);
  parser.AddValue("--palette", &modern.palette);
  parser.AddValue("-o", &options.output);
  parser.AddValue("--output", &options.output);
  parser.AddValue("--format", &formatText);
  parser.AddValue("--frames", &framesText);
  parser.AddValue("--turn", &turnText);
  parser.AddFlag("--help", &options.help);
  parser.AddFlag("-h", &options.help);
  if (!parser.Parse(args, error)) return false;
  if (options.help) return true;
  if (!parser.Positional().empty()) {
    error = "unexpected argument " + parser.Positional().front();
    return false;
  }
  for (const FieldOption& option : kFieldOptions) {
    if (!IsNumericField(option.field) || !parser.Given(&(f.*option.field))) {
      continue;
    }
    // --fix-y2 replaces the y2 field's text.
    if (options.fixY2 && option.field == &EditFields::EditY2) continue;
    options.givenFields.push_back(option.field);
  }

  if (options.output.empty()) {
    error = "render needs -o FILE (or -o - for standard output)";
    return false;
  }
  if (!ChooseFormat(options.output, formatText, options.format, error)) {
    return false;
  }
  modern.colourGiven = parser.Given(&modern.colour);
  modern.paletteGiven = parser.Given(&modern.palette);
  if (!ParseModernOptions(modern, options, error)) {
    return false;
  }

  const bool framesGiven = parser.Given(&framesText);
  if (framesGiven && !ParseFrames(framesText, options.frames)) {
    error = "--frames must be a whole number from 1 to " +
            std::to_string(kMaxFrames) + ": " + framesText;
    return false;
  }
  if (parser.Given(&turnText)) {
    if (!framesGiven) {
      error = "--turn needs --frames";
      return false;
    }
    if (!ParseTurn(turnText, options.turn)) {
      error = "--turn must be a number of degrees: " + turnText;
      return false;
    }
  } else {
    options.turn = 360.0 / options.frames;  // one full turn
  }

  // Without --frames the name is taken as it stands, '%' and all.
  if (!framesGiven || IsStandardOutput(options.output)) {
    options.frameNames.assign(static_cast<std::size_t>(options.frames),
                              options.output);
    return true;
  }
  const std::optional<FrameNamePattern> pattern =
      FrameNamePattern::Parse(options.output, error);
  if (!pattern) return false;
  if (options.frames > 1 && !pattern->NumbersFrames()) {
    error = "with --frames the output name needs %d for the frame number "
            "(e.g. frame%03d.png): " + options.output;
    return false;
  }
  for (int i = 0; i < options.frames; ++i) {
    options.frameNames.push_back(pattern->Name(i));
  }
  return true;
}

}  // namespace persplot::cli
