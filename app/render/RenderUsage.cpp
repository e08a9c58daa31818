#include "RenderOptions.h"

namespace volnaris {

std::string renderUsage() {
    return R"(Usage: volnaris-render [options]
Renders one frame of the Volnaris wave field (the same picture the window shows) to files.

Sources and field:
  --source X,Y,LEN,AMP,PHI  add a source (up to 5, kept in order): X and Y in -9999..9999
                            (field pixels, 0,0 = top-left), wavelength LEN in 4..30,
                            amplitude AMP in 1..10, phase shift PHI in 0..360 degrees
  --size WxH                field size, W in 1..2048, H in 1..1024 (default 334x256,
                            the window's field at its start size)
  --damping P               damping slider position 0..20 (default 0: no damping)
  --frame N                 the picture after N animation steps from the start phase;
                            a negative N steps back -N frames (default 0)

Output:
  -o FILE                   write the frame as an 8-bit grayscale PNG under exactly FILE
  --grid FILE               write the amplitude grid: W x H signed 16-bit little-endian
                            values, row by row from the top, left to right
  --probe X,Y               print "probe X Y ALL SEL": the probe bars' values at field
                            point X,Y (repeatable)
  --select K                the source the probe reads, 1-based (default: the last one)

Measuring:
  --benchmark N             render N consecutive animation frames, write no file, print
                            "benchmark frames N median-ms M fps F"
  --reference               with --benchmark: time the straightforward evaluation instead

  -h, --help                show this text
  --version                 show the version

On success "max_amplitude N" is printed. Bad input: a message and exit status 2, no file
written. A failed write: a message and exit status 1; an existing file is left as it was.

Example:
  volnaris-render --size 300x300 --damping 10 --source 70,150,20,10,0 \
      --source 230,150,20,10,0 -o two.png --probe 150,150
)";
}

}  // namespace volnaris
