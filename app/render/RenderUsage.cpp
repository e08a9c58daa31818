/*
 * Builds the help text of volnaris-render from one raw string literal in which limits stand as
 * keys in braces. RenderUsage hands the literal to FillLimits, which replaces the keys with values
 * computed from the model's constants, so a changed limit shows up in the help without editing the
 * text. No state is kept between calls: the table and the string are built afresh each time. A new
 * limit needs both a key in the text and a row in the table.
 */
#include <string_view>
#include <utility>

#include "FrameTiming.h"
#include "Limits.h"
#include "RenderOptions.h"
#include "SceneArguments.h"
#include "SceneFormat.h"

namespace volnaris {
namespace {

// The text below names each limit by a {key}; the values come from the model's own limits.
std::string FillLimits(std::string text) {
    // The braces belong to the key and keep names apart: {frames} does not match inside
    // {sceneframes}, where an e and not a brace comes before "frames". A row whose key is absent
    // from the text does nothing, while a key in the text without a row is printed as it stands,
    // braces included. The keys are views of string literals, which live as long as the program;
    // the values are owned strings because they are made at run time. The lower bound 1 of {width}
    // and {height} is written here, not taken from a constant.
    const std::pair<std::string_view, std::string> limits[] = {
        {"{sources}", std::to_string(MaxSources)},
        {"{xy}", RangeText(CoordinateRange)},
        {"{len}", RangeText(WavelengthRange)},
        {"{amp}", RangeText(AmplitudeRange)},
        {"{phi}", RangeText(PhaseShiftRange)},
        {"{width}", RangeText({1, MaxFieldWidth})},
        {"{height}", RangeText({1, MaxFieldHeight})},
        {"{start}", std::to_string(StartFieldWidth) + "x" + std::to_string(StartFieldHeight)},
        {"{damping}", RangeText(DampingPositionRange)},
        {"{frames}", RangeText(FrameCountRange)},
        {"{period}", std::to_string(MaxPeriodFrames)},
        {"{sceneframes}", RangeText(SceneFrameRange)},
    };
    // Rows are applied in turn to the text as already filled, so a value that contained the key of
    // a later row would itself be filled in.
    for (const auto& [key, value] : limits) {
        // Each search starts at `at` and not at the beginning, so a key used several times, as
        // {xy} is under --source and --listen, is filled everywhere in one pass. The loop ends
        // when find returns npos.
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
            // The value may be shorter or longer than the key, which shifts the rest of the line;
            // nothing wraps the text again.
            text.replace(at, key.size(), value);
            // Moves past the text just inserted: a key found at 40 and replaced by 7 characters
            // resumes the search at 47. Without this step a value containing its own key would be
            // replaced for ever.
            at += value.size();
        }
    }
    return text;
}

}  // namespace

// Some numbers in the text are written by hand and must follow their constants: the default of 25
// frames a second is DefaultFps, the default of 5 seconds is DefaultSoundMilliseconds (5000), and
// 0.1..60 seconds is SoundMillisecondsRange (100..60000). No key covers them, so changing a
// constant leaves the help as it was.
std::string RenderUsage() {
    // The raw literal ends at the first closing parenthesis directly followed by a double quote,
    // so that pair must not occur in the text. Backslashes and percent signs need no escaping: the
    // shell examples and NAME%04d.png come out as typed. The figures can be checked: five sources
    // of amplitude 10 at 655 give 32750, just inside the 32767 of a 16-bit sample; wavelengths 12
    // and 16 repeat after the least common multiple of 24 and 32, 96 frames; 100/66 rounds to 2
    // hundredths of a second and 100/67 to 1, hence the bound of 66.
    return FillLimits(R"(Usage: volnaris-render [options]
Renders frames of the Volnaris wave field (the same pictures the window shows) to files:
one picture, a numbered PNG sequence or a looping animated GIF.

Sources and field:
  --source X,Y,LEN,AMP,PHI  add a source (up to {sources}, kept in order): X and Y in {xy}
                            (field pixels, 0,0 = top-left), wavelength LEN in {len},
                            amplitude AMP in {amp}, phase shift PHI in {phi} degrees;
                            X,Y,LEN,AMP,PHI,START switches it on at frame START (its front
                            runs half a pixel a frame), X,Y,LEN,AMP,PHI,START,PULSE sends
                            PULSE periods from START, then rests (0: it keeps on)
  --wall X1,Y1,X2,Y2,END    a wall along the whole line through two points: on the side of
                            the first source each source is joined by its mirror image,
                            beyond it the medium rests; END is fixed (the reflected wave
                            inverted), free or absorbing (nothing reflected)
  --size WxH                field size, W in {width}, H in {height} (default {start},
                            the window's field at its start size)
  --damping P               damping slider position {damping} (default 0: no damping)
  --frame N                 the picture after N animation steps from the start phase;
                            a negative N steps back -N frames (default 0)

Scenes:
  --scene FILE              start from a scene file (*.volnaris, as the window saves them):
                            its sources, selection, damping, frame, field and wall; --size,
                            --frame, --damping, --wall and --select override it, --source is
                            refused
  --save-scene FILE         write the scene the other options describe as a scene file
                            (frames in {sceneframes})

Output:
  -o FILE                   write the frame as an 8-bit grayscale PNG under exactly FILE
  --view displacement|amplitude
                            what -o draws: the moving wave's frame (default), or the steady
                            amplitude map, how strongly each point oscillates: black at rest,
                            white at max_amplitude and above; it has no time, so not with
                            --frames, --animate or --benchmark
  --grid FILE               write the amplitude grid: W x H signed 16-bit little-endian
                            values, row by row from the top, left to right
  --section X1,Y1,X2,Y2     a screen line between two pixels of the field
  --section-csv FILE        write the field along the --section line as CSV, one line per
                            pixel it passes (one per pixel step along its longer axis) under
                            the header "s,x,y,displacement,amplitude": s the distance along
                            the line in pixels, x,y the pixel, the displacement the --grid
                            value there, the amplitude the steady amplitude A of the map
  --marks LIST              -o writes the picture (either --view) as a colour PNG with marks
                            drawn over it as the window draws them; LIST is any of sources
                            (the numbered rings), lines (the lines of maxima and minima of
                            the --select source), section (the --section line) and ruler
                            (the --ruler segment), separated by commas; not with --frames
                            or --animate
  --ruler X1,Y1,X2,Y2       the ruler that --marks ruler draws, between two pixels of the
                            field, with a tick every wavelength of the --select source
  --probe X,Y               print "probe X Y ALL SEL": the probe bars' values at field
                            point X,Y (repeatable)
  --select K                the source the probe reads, 1-based (default: the last one)

Animation:
  --frames COUNT|period     COUNT consecutive frames ({frames}) from --frame on, the phase
                            advanced before each as the window's animation does; "period":
                            the frames after which the picture repeats, the least common
                            multiple of 2 x LEN over the sources (1 without sources; refused
                            above {period}), so that a looping GIF has no jump
  --animate FILE            write the frames as one animated GIF under exactly FILE: 256
                            gray levels (every pixel keeps its level), looping forever
  --fps F                   frames a second of the GIF, 1..100 (default 25). GIF counts delays
                            in hundredths of a second, so each frame shows for 100/F
                            hundredths rounded (halves to even): 30 fps becomes 3/100 s, which
                            plays at 33.3 fps. Browsers slow delays under 2/100 s (F above 66)
                            down to about 10 fps
  -o NAME%04d.png           with --frames: a numbered PNG sequence, frames numbered from 0;
                            the counter is %d or %0Nd (N 1..9), %% is a percent sign. A name
                            without a counter is allowed only for a single frame
  --quiet                   no progress line (it is drawn on stderr only when stderr is a
                            terminal and more than one frame is written)

  --grid, --section-csv and --probe read the frame when there is one and are refused with
  more; --benchmark goes with none of --frames, --animate, -o. Frames are encoded as they are rendered, so
  memory does not grow with COUNT.

Sound:
  --listen X,Y              the point to listen at, X and Y in {xy}: each source sounds
                            h x 655 x e^(-delta r) x cos(2 pi f t + 2 pi r/LEN - PHI), its
                            wave at the point, at the pitch f = 440 Hz x 12 / LEN
  --seconds S               how long the sound lasts, 0.1..60 seconds, at most three
                            decimals (default 5)
  --wav FILE                write the sound at the --listen point as a 48 kHz 16-bit mono
                            WAV file under exactly FILE, scaled so that five sources of
                            amplitude 10 in phase reach full scale; it fades in and out
                            over 5 ms

Measuring:
  --benchmark N             render N consecutive animation frames, write no file, print
                            "benchmark frames N median-ms M fps F"
  --reference               with --benchmark: time the straightforward evaluation instead

  -h, --help                show this text
  --version                 show the version

On success "max_amplitude N" is printed. Bad input (also two outputs under one name, or files
too large for the free space): a message and exit status 2, no file written. A failed write: a
message and exit status 1, and every file is as it was. All files of a run are checked first,
written into a hidden folder beside them and moved to their names together, keeping the mode
and owner of the files they replace and writing through links; a file you may not write is
refused. Ctrl+C, SIGTERM or SIGHUP: nothing is changed, exit status 128 + the signal.

Examples:
  volnaris-render --size 300x300 --damping 10 --source 70,150,20,10,0 \
      --source 230,150,20,10,0 -o two.png --probe 150,150
  volnaris-render --size 400x300 --source 120,150,12,10,0 --source 280,150,12,10,0 \
      --frames period --animate two.gif
  volnaris-render --scene /usr/share/volnaris/experiments/02-in-phase.volnaris -o lesson.png
)");
}

}  // namespace volnaris
