/*
 * Assembles the help page by joining HTML blocks, kept as raw strings, with one table built at run
 * time. HelpHtml() lays them down in reading order: the two formula languages, the messages, the
 * parameters and plot files, then the mouse, the look and the keys. The formula messages come from
 * kFormulaMessageMeanings, so a new entry there appears by itself, while the prose has to be
 * edited by hand. Each block closes the tags it opens, which is what lets plain concatenation give
 * a well-formed page.
 */
#include "gui/help_text.h"

#include "app/intake/formula_messages.h"

namespace persplot::gui {
namespace {

// The text is HTML source and goes to the page unescaped, so the comparison operators are spelled
// as entities; a bare less-than sign could be taken for the start of a tag. The plain raw-string
// form ends at the first closing parenthesis directly followed by a double quote, so that pair
// must not occur in here. The "below" of the messages row points at the table that HelpHtml()
// appends right after this block.
const char* const kLanguage = R"(
<h2>The formula</h2>
<p>Type z = f(x, y) into <b>f(x,y)=</b>, e.g. <code>-4*exp(-x^2-y^2)</code>.
The <b>classic picture</b> reads the classic language, the original
program's, exactly; the <b>modern picture</b> reads the modern language, a
superset of it. Side by side:</p>
<table border="1" cellpadding="3" cellspacing="0">
<tr><th></th><th>classic</th><th>modern</th></tr>
<tr><td>blanks</td><td>none anywhere</td><td>between any two tokens:
<code>x ^ 2 + y</code></td></tr>
<tr><td>numbers</td><td><code>2</code>, <code>0.5</code>, <code>0,5</code></td>
<td><code>2</code>, <code>.5</code>, <code>2.5e-3</code>; the point is the
only decimal mark</td></tr>
<tr><td>the comma</td><td>a decimal mark</td><td>separates arguments:
<code>min(x, y)</code></td></tr>
<tr><td>constants</td><td><code>pi</code></td><td><code>pi</code>,
<code>e</code></td></tr>
<tr><td>other names</td><td>errors (<code>k n r s t z</code> are 0)</td>
<td>parameters, each with a slider</td></tr>
<tr><td>functions</td><td>below</td><td>those, and <code>floor ceil round
sign sinh cosh tanh log10 log2 cbrt min max atan2 hypot mod</code>,
<code>if(c, a, b)</code></td></tr>
<tr><td>comparisons</td><td>none</td><td><code>&lt; &lt;= &gt; &gt;= == !=</code>
(1 or 0)</td></tr>
<tr><td>messages</td><td>Czech, below</td><td>English with the column:
<code>column 7: ')' expected</code></td></tr>
</table>
<h3>The classic language</h3>
<p>Upper and lower case are alike; no blank may appear anywhere.</p>
<ul>
<li>Numbers: digits with at most one decimal point (or comma), a digit on
both sides: <code>2</code>, <code>0.5</code>, <code>0,5</code>. No exponent:
write <code>100000</code> for 1e5.</li>
<li>Variables: <code>x</code>, <code>y</code>; <code>k n r s t z</code> exist
and are always 0. Constant: <code>pi</code> (no e: write <code>exp(1)</code>).</li>
<li>Operators, strongest first: a function of its argument in parentheses;
<code>^</code>; <code>*</code> <code>/</code>; unary minus; <code>+</code>
<code>-</code>. All group from the left: <code>2^3^2</code> is (2^3)^2 = 64.
<code>-x^2</code> is -(x^2). A sign may stand only at the start or right after
<code>(</code>: write <code>x*(-y)</code>, <code>x^(-2)</code>.</li>
<li>Functions (angles in radians): <code>sin cos tan arctan arcsin arccos exp
ln sqr sqrt abs fa</code> (sqr: square; fa: factorial of a whole number).</li>
<li>A whole exponent multiplies that many times, so a huge one is slow: Exit
and Start still work at once.</li>
</ul>
)";

// The html delimiter is needed because the sample's formula line ends in a parenthesis followed by
// a double quote, which would close a plain raw string there. The pre element keeps the sample's
// line breaks, so it must stay one key per line. The sample names two parameters, a and w, and its
// [set] part gives both a value: at x = y = 0 the formula yields 3 * exp(0) = 3.
const char* const kModern = R"html(
<h3>The modern language's parameters</h3>
<p>Any name of a modern formula that is no variable, constant or function
is a parameter: <code>a</code> and <code>w</code> in <code>a *
sin(w*x)</code>. The control panel shows a slider for each, under the
fields, with its value and its range (from, to, step), all editable; a new
parameter starts at 1, between -5 and 5. The picture follows the slider as
it moves. Where the modern formula has no value (a square root of a
negative number, a division by zero) the picture has a hole, and the status
line names the first one.</p>
<h2>Plot files</h2>
<p>The <b>File</b> menu opens and saves plot files: the fields, the picture
(classic or modern, its size and look) and the parameters, in TOML, the
same keys as the options of <code>persplot-cli render</code>, which draws a
saved plot exactly as the program shows it (<code>persplot-cli render
plot.toml -o plot.png</code>). <code>persplot plot.toml</code> opens one.
The title shows the file's name, with * while there are changes not saved;
Quit and Open ask before they are lost.</p>
<pre>formula = "a * exp(-(x^2 + y^2) / w)"
modern = true
colour = "height"

[set]
a = 3
w = 0.5</pre>
)html";

// The rates quoted here are typed in as text, so a change of the real ones has to be repeated by
// hand. By these figures a drag of 40 pixels turns the eye by 20 degrees, and three wheel notches
// change the distance by a factor of 1.1^3 = 1.331.
const char* const kMouseAndKeys = R"(
<h2>The mouse</h2>
<ul>
<li><b>Drag</b> with the left button over the picture: turns the eye about the
surface (left and right: the horizontal angle, up and down: the vertical
angle, half a degree per pixel). The fields follow, so Start afterwards draws
the same view.</li>
<li><b>Shift+drag</b>: turns the light instead.</li>
<li><b>Wheel</b>: nearer or farther (the distance 1.1 times per notch).</li>
<li><b>Right button</b>: the menu.</li>
</ul>
<p>In the classic picture the horizontal angle stays within (0, 360] and the
vertical one within (0, 90]; the modern picture turns freely, from below
too (vertical angle -90 to 90).</p>
<h2>The modern picture's look</h2>
<p>The <b>View</b> menu: <b>Axes</b> draws the box over the surface with
ticks, numbers and the axes' names; <b>Colour by Height</b> colours each cell
by its height through the palette chosen below it (Viridis, Cividis, Gray),
with a colour bar; <b>Two Colours</b> is the classic blue and orange.
<b>Smooth Shading</b> lights every pixel from normals taken at the lattice
points (off: one colour a cell); <b>Head Light</b> puts the light beside the
eye, turning with it; <b>Contour Lines</b> draws 5, 10 or 20 levels at
round numbers on the surface, <b>Contours on the Floor</b> also on the box's
floor, and <b>Mesh Lines</b> 10 or 20 lattice lines each way, a readable grid
on a fine lattice; <b>White Background</b> or <b>Classic Background</b>
(the classic picture's light yellow). The choices are remembered. <b>Save Picture...</b> writes the modern picture as
PNG, SVG or PDF, by the file's extension.</p>
<h2>The keys</h2>
<table>
<tr><td>Return</td><td>in any field of the control panel: Start</td></tr>
<tr><td>Ctrl+O</td><td>Open... (a plot file)</td></tr>
<tr><td>Ctrl+Shift+S</td><td>Save As... (a plot file)</td></tr>
<tr><td>Ctrl+S</td><td>Save Picture...</td></tr>
<tr><td>Ctrl+C</td><td>Copy (the picture, in the view window)</td></tr>
<tr><td>Ctrl+F</td><td>Fit Picture</td></tr>
<tr><td>Ctrl+R</td><td>Reset View</td></tr>
<tr><td>Ctrl+P</td><td>Show Control Panel</td></tr>
<tr><td>F1</td><td>this help</td></tr>
<tr><td>Ctrl+Q</td><td>Quit</td></tr>
</table>
)";

// Makes plain text fit for a table cell: characters such as < and & would otherwise be read as
// markup. Newlines pass through unchanged, so the caller deals with them.
QString Escaped(const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); }

}  // namespace

QString HelpHtml() {
  QString html = QString::fromUtf8(kLanguage);
  html += QStringLiteral("<h2>Messages</h2><table>");
  for (const FormulaMessageMeaning& entry : kFormulaMessageMeanings) {
    // Both texts go into one arg() call, which fills the two places in a single pass; with chained
    // calls, a percent sign and digit inside a message could be taken for a place to fill. Only
    // the meaning has its line breaks turned into blanks.
    html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                .arg(Escaped(entry.message),
                     Escaped(entry.meaning).replace('\n', ' '));
  }
  // These rows are written out because they are added apart from the formula messages, and the
  // last one closes the table opened above. They skip Escaped(), so they must already be valid
  // HTML. Both overflow examples exceed the largest double, about 1.8e308: exp(1000) is near
  // 2e434.
  html += QStringLiteral(
      "<tr><td>Floating point overflow</td><td>a result beyond the range of a "
      "number (exp(1000), 10^400)</td></tr>"
      "<tr><td>Floating point division by zero</td><td>a division by an exact "
      "0, e.g. 0 segments</td></tr>"
      "<tr><td>Invalid floating point operation</td><td>an exponent or an "
      "argument of fa beyond 2147483647</td></tr></table>");
  html += QString::fromUtf8(kModern);
  html += QString::fromUtf8(kMouseAndKeys);
  return html;
}

}  // namespace persplot::gui
