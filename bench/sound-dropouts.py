#!/usr/bin/env python3
"""Whether "Слушать точку" keeps the device fed: dropouts in a steady tone.

Records the PulseAudio null sink's monitor for SECONDS while the window plays a steady tone (the
pointer resting on a maximum), and counts the dropouts: runs of at least 1 ms (48 samples) where
the tone falls to silence (|sample| below QUIET), which a sinusoid of the program's loudness never
does. Prints the count, the longest run in ms and the largest step between neighbouring samples.

usage: sound-dropouts.py SECONDS [QUIET]
"""
import struct
import subprocess
import sys


def main():
    seconds = float(sys.argv[1])
    quiet = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    rate = 48000
    wanted = int(seconds * rate) * 2
    recorder = subprocess.Popen(
        ['pacat', '--record', '--device=null.monitor', '--rate=%d' % rate, '--channels=1',
         '--format=s16le', '--latency-msec=20', '--raw'], stdout=subprocess.PIPE)
    data = bytearray()
    while len(data) < wanted:
        piece = recorder.stdout.read(min(65536, wanted - len(data)))
        if not piece:
            break
        data += piece
    recorder.kill()
    values = struct.unpack('<%dh' % (len(data) // 2), bytes(data[:len(data) // 2 * 2]))
    # The first second may still be the fade-in.
    values = values[rate:]
    dropouts, longest, run, step = 0, 0, 0, 0
    for i, v in enumerate(values):
        if abs(v) < quiet:
            run += 1
        else:
            if run >= 48:
                dropouts += 1
                longest = max(longest, run)
            run = 0
        if i:
            step = max(step, abs(v - values[i - 1]))
    peak = max(abs(v) for v in values) if values else 0
    print('%.1f s recorded, peak %d: %d dropouts, longest %.1f ms, largest step %d'
          % (len(values) / rate, peak, dropouts, longest * 1000.0 / rate, step))


if __name__ == '__main__':
    main()
