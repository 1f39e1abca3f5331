/*
 * Turns the argument list of `render` into checked options in two passes. The first, driven by one
 * table, stores each option's text verbatim in RenderTexts and records the long names of those
 * given. The second checks these texts and fills RenderOptions, stopping at the first problem with
 * a message in `error`. Because the passes are separate, a caller can put other texts in place
 * beforehand and let the arguments overwrite them. After a failure the options may be half filled
 * and are not meant for use.
 */
#include "cli/render_options.h"

#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/intake/field_table.h"
#include "app/intake/number_text.h"
#include "cli/arguments.h"
#include "cli/frame_names.h"
#include "cli/picture_output.h"
#include "graph3d/fault.h"

namespace persplot::cli {
namespace {

// ParseFrames admits at most seven digits, just enough for this number; a larger limit needs a
// longer text there.
constexpr int kMaxFrames = 1'000'000;
// Bounds each side of --size and, for raster formats, each side times --supersample. ParseSize's
// limit of five digits depends on it, and the message for --size spells the number out.
constexpr std::int32_t kLargestPicture = 16384;

std::vector<RenderOption> MakeOptionTable() {
  using T = RenderTexts;
  // The names here are the keys that RenderTexts::Given looks up, so a rename must also reach
  // every Given call and the idle rules.
  std::vector<RenderOption> table;
  for (const FieldRow& row : kFieldTable) {
    table.push_back({row.option, nullptr, row.member});
  }
  const RenderOption others[] = {
      {"--edges", nullptr, &T::edges},
      {"--fix-y2", nullptr, &T::fixY2},
      {"--strict", nullptr, &T::strict},
      {"--modern", nullptr, &T::modern},
      {"--fit", nullptr, &T::fit},
      {"--size", nullptr, &T::size},
      {"--supersample", nullptr, &T::supersample},
      {"--axes", nullptr, &T::axes},
      {"--colour", "--color", &T::colour},
      {"--palette", nullptr, &T::palette},
      {"--output", "-o", &T::output},
      {"--format", nullptr, &T::format},
      {"--frames", nullptr, &T::frames},
      {"--turn", nullptr, &T::turn},
      {"--help", "-h", &T::help},
  };
  table.insert(table.end(), std::begin(others), std::end(others));
  return table;
}

// "WxH" with each side a whole number from 1 to kLargestPicture.
bool ParseSize(const std::string& text, PictureSize& size) {
  // Only the first 'x' splits the text: "800x600x2" leaves "600x2" as the height, which is refused
  // at its 'x'.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](std::string_view digits, std::int32_t& value) {
    // Five digits keep the value at 99999 or less, so the sum below cannot overflow. Leading zeros
    // count towards the length: "00800" is read as 800, "000800" is refused.
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= kLargestPicture;
  };
  const std::string_view all(text);
  // With nothing after the 'x', substr starts at the very end, which is allowed, and gives an
  // empty side that is refused. The width is stored before the height is checked, so a failure can
  // leave `size` half changed.
  return side(all.substr(0, x), size.width) &&
         side(all.substr(x + 1), size.height);
}

// Options that are accepted but change nothing in the render asked for:
// each given one is worth a warning that names it.
struct IdleOptionRule {
  // The long name as the option table has it, since Given knows no aliases.
  const char* option;
  const char* why;
  // Judges the finished options, not the texts; it is asked only about an option that was given.
  bool (*idle)(const RenderOptions&);
};

constexpr IdleOptionRule kIdleOptionRules[] = {
    {"--palette", "colours only with --colour=height",
     [](const RenderOptions& options) {
       return options.look.colouring != Colouring::kHeight;
     }},
    {"--supersample", "does not apply to SVG and PDF, which are vectors",
     [](const RenderOptions& options) {
       return IsVectorFormat(options.format);
     }},
    {"--turn", "turns nothing with a single frame",
     [](const RenderOptions& options) {
       return options.frames == 1;
     }},
};

void NoteIdleOptions(const RenderTexts& texts, RenderOptions& options) {
  for (const IdleOptionRule& rule : kIdleOptionRules) {
    if (texts.Given(rule.option) && rule.idle(options)) {
      // For example "--turn turns nothing with a single frame: it has no effect".
      options.idleOptions.push_back(std::string(rule.option) + " " + rule.why +
                                    ": it has no effect");
    }
  }
}

bool ParseColouring(const std::string& text, Colouring& colouring) {
  if (text == "height") {
    colouring = Colouring::kHeight;
  } else if (text == "sides") {
    colouring = Colouring::kTwoColours;
  } else {
    // An unknown or empty word leaves `colouring` as it was.
    return false;
  }
  return true;
}

// Needs options.format to be chosen already, since vector formats change what is allowed here.
bool ReadModernTexts(const RenderTexts& texts, RenderOptions& options,
                     std::string& error) {
  // Checked with or without --modern, as both renderers take a size; an empty text keeps the
  // default.
  if (!texts.size.empty() && !ParseSize(texts.size, options.size)) {
    error = "--size must be WxH, each from 1 to 16384: " + texts.size;
    return false;
  }
  ModernLook& look = options.look;
  if (!texts.modern) {
    // --edges is missing from this list because the classic renderer draws with it too.
    if (texts.fit || !texts.supersample.empty() || texts.axes ||
        texts.Given("--colour") || texts.Given("--palette")) {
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
    // The limit is divided rather than the size multiplied, with the same outcome for whole
    // numbers. With 3, 16384 / 3 gives 5461: a side of 5461 becomes 16383 and passes, while 5462
    // would become 16386 and is refused.
    look.supersample = k[0] - '0';
    // The picture is drawn at that multiple of its size.
    if (!IsVectorFormat(options.format) &&
        (options.size.width > kLargestPicture / look.supersample ||
         options.size.height > kLargestPicture / look.supersample)) {
      error = "--size times --supersample must be at most " +
              std::to_string(kLargestPicture) + " a side: " +
              std::to_string(options.size.width) + "x" +
              std::to_string(options.size.height) + " times " + k;
      return false;
    }
  }
  if (texts.Given("--colour") && !ParseColouring(texts.colour, look.colouring)) {
    error = "--colour must be height or sides: " + texts.colour;
    return false;
  }
  if (texts.Given("--palette")) {
    const std::optional<Palette> palette = PaletteNamed(texts.palette);
    if (!palette) {
      error = "--palette must be viridis, cividis or gray: " + texts.palette;
      return false;
    }
    look.palette = *palette;
  }
  look.axes = texts.axes;
  // The edges flag travels twice: here for the modern look, and in options.edges for the classic
  // renderer.
  look.edges = texts.edges;
  options.fit = texts.fit;
  options.renderer = texts.modern ? Renderer::kModern : Renderer::kClassic;
  return true;
}

// A whole number of frames, 1 to kMaxFrames, in plain digits.
bool ParseFrames(const std::string& text, int& frames) {
  if (text.empty() || text.size() > 7) return false;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // Seven digits can still spell up to 9999999, so the range needs its own check; zero is refused
  // because the full turn is divided by the count.
  if (value < 1 || value > kMaxFrames) return false;
  frames = static_cast<int>(value);
  return true;
}

// A text that is not well formed and a number that raises a floating-point fault end alike, in
// false with `turn` untouched.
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

// The file name and --format must agree when both tell a format; otherwise whichever tells one
// decides. So "plot.svg" alone gives SVG, "plot.svg" with --format png is refused, "plot" needs
// --format, and "-" alone gives PNG.
bool ChooseFormat(const std::string& output, const std::string& formatText,
                  PictureFormat& format, std::string& error) {
  std::optional<PictureFormat> named;
  if (!formatText.empty()) {
    named = PictureFormatNamed(formatText);
    if (!named) {
      error = "--format must be png, ppm, svg or pdf: " + formatText;
      return false;
    }
  }
  const std::optional<PictureFormat> byName =
      IsStandardOutput(output) ? std::nullopt : PictureFormatOfFile(output);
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

// Fills frameNames with exactly one name per frame, which the frame loop relies on when it indexes
// the list by frame number.
bool ReadFrameTexts(const RenderTexts& texts, RenderOptions& options,
                    std::string& error) {
  const bool framesGiven = texts.Given("--frames");
  if (framesGiven && !ParseFrames(texts.frames, options.frames)) {
    error = "--frames must be a whole number from 1 to " +
            std::to_string(kMaxFrames) + ": " + texts.frames;
    return false;
  }
  if (texts.Given("--turn")) {
    if (!framesGiven) {
      error = "--turn needs --frames";
      return false;
    }
    if (!ParseTurn(texts.turn, options.turn)) {
      error = "--turn must be a number of degrees: " + texts.turn;
      return false;
    }
  } else {
    // With 36 frames the step is 10 degrees and the last frame stands at 350, so the film closes
    // without repeating its first picture.
    options.turn = 360.0 / options.frames;  // one full turn
  }

  if (IsStandardOutput(options.output) && options.frames > 1) {
    error = "several frames cannot go to standard output; name their files "
            "with %d (e.g. -o frame%03d.png)";
    return false;
  }
  // Without --frames the name is taken as it stands, '%' and all.
  if (!framesGiven || IsStandardOutput(options.output)) {
    // The count is 1 whenever this is reached: it is the default without --frames, and more frames
    // to standard output were refused above.
    options.frameNames.assign(static_cast<std::size_t>(options.frames),
                              options.output);
    return true;
  }
  const std::optional<FrameNamePattern> pattern =
      FrameNamePattern::Parse(options.output, error);
  if (!pattern) return false;
  // One rule whatever the count: --frames numbers its files.
  if (!pattern->NumbersFrames()) {
    error = "with --frames the output name needs %d for the frame number "
            "(e.g. frame%03d.png): " + options.output;
    return false;
  }
  // Frames are numbered from 0, so three frames take the numbers 0, 1 and 2.
  for (int i = 0; i < options.frames; ++i) {
    options.frameNames.push_back(pattern->Name(i));
  }
  return true;
}

}  // namespace

OptionKind RenderOption::Kind() const {
  if (std::holds_alternative<bool RenderTexts::*>(target)) {
    return OptionKind::kFlag;
  }
  if (std::holds_alternative<std::string RenderTexts::*>(target)) {
    return OptionKind::kText;
  }
  return OptionKind::kField;
}

std::span<const RenderOption> RenderOptionTable() {
  // Built at the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<RenderOption> table = MakeOptionTable();
  return table;
}

// May run again on the same texts: `given` only grows, so names noted earlier stay, while
// `positional` is replaced.
bool ParseRenderArguments(const std::vector<std::string>& args,
                          RenderTexts& texts, std::string& error) {
  Arguments parser;
  // Where each option stores, to tell afterwards which were given.
  std::vector<std::pair<const void*, const char*>> stores;
  for (const RenderOption& option : RenderOptionTable()) {
    const void* store = nullptr;
    auto add = [&](const char* name) {
      if (name == nullptr) return;
      // The three kinds of member pointer lead to different objects: flags and texts lie in
      // RenderTexts itself, field texts in its `fields`. Hence the branch on the type at compile
      // time.
      std::visit(
          [&](auto member) {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, bool RenderTexts::*>) {
              parser.AddFlag(name, &(texts.*member));
              store = &(texts.*member);
            } else if constexpr (std::is_same_v<Member,
                                                 std::string RenderTexts::*>) {
              parser.AddValue(name, &(texts.*member));
              store = &(texts.*member);
            } else {
              parser.AddValue(name, &(texts.fields.*member));
              store = &(texts.fields.*member);
            }
          },
          option.target);
    };
    add(option.name);
    add(option.alias);
    // An alias shares the store of its long name, so "-o" is recorded as "--output" and "--color"
    // as "--colour".
    stores.emplace_back(store, option.name);
  }
  if (!parser.Parse(args, error)) return false;
  for (const auto& [store, name] : stores) {
    if (parser.Given(store)) texts.given.insert(name);
  }
  texts.positional = parser.Positional();
  return true;
}

bool ReadRenderTexts(const RenderTexts& texts, RenderOptions& options,
                     std::string& error) {
  options.help = texts.help;
  // Help wins over all checks, so --help works without -o.
  if (options.help) return true;
  if (!texts.positional.empty()) {
    error = "unexpected argument " + texts.positional.front();
    return false;
  }
  options.fields = texts.fields;
  options.edges = texts.edges;
  options.fixY2 = texts.fixY2;
  options.strict = texts.strict;
  for (const FieldRow& row : kFieldTable) {
    // Only numeric fields that were given are listed; the caller later checks whether their texts
    // are plain numbers.
    if (!row.Numeric() || !texts.Given(row.option)) continue;
    // --fix-y2 replaces the y2 field's text.
    if (options.fixY2 && row.member == &EditFields::EditY2) continue;
    options.givenFields.push_back(row.member);
  }

  options.output = texts.output;
  if (options.output.empty()) {
    error = "render needs -o FILE (or -o - for standard output)";
    return false;
  }
  // The order matters: the modern checks read the format chosen first. The chain stops at the
  // first failure, so `error` holds that one's message.
  if (!ChooseFormat(options.output, texts.format, options.format, error) ||
      !ReadModernTexts(texts, options, error) ||
      !ReadFrameTexts(texts, options, error)) {
    return false;
  }
  // Must come last, as the rules read the final colouring, format and frame count.
  NoteIdleOptions(texts, options);
  return true;
}

// Reads no plot file: an argument that is no option is refused here as unexpected, unless help is
// asked for.
bool ParseRenderOptions(const std::vector<std::string>& args,
                        RenderOptions& options, std::string& error) {
  RenderTexts texts;
  return ParseRenderArguments(args, texts, error) &&
         ReadRenderTexts(texts, options, error);
}

}  // namespace persplot::cli
