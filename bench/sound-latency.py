#!/usr/bin/env python3
"""How long the sound of "Слушать точку" takes to follow the pointer.

Records the PulseAudio null sink's monitor in 2 ms pieces, stamping each as it arrives, while the
caller moves the pointer from a nodal line onto a maximum and writes the wall-clock time of the
move (seconds, as `date +%s.%N` prints it) into the file MOVED. Prints how long after the move
the first piece came that is loud (RMS above LOUD; a maximum of two sources of h 10 is about
9270). What it measures includes the pointer tool, the X server and the recording itself, so it
is an upper bound on the program's own delay.

usage: sound-latency.py SECONDS MOVED [LOUD]
"""
import math
import os
import struct
import subprocess
import sys
import time


def main():
    seconds, moved_file = float(sys.argv[1]), sys.argv[2]
    loud = float(sys.argv[3]) if len(sys.argv) > 3 else 2000.0
    recorder = subprocess.Popen(
        ['pacat', '--record', '--device=null.monitor', '--rate=48000', '--channels=1',
         '--format=s16le', '--latency-msec=2', '--raw'], stdout=subprocess.PIPE)
    pieces = []
    end = time.time() + seconds
    while time.time() < end:
        pieces.append((time.time(), os.read(recorder.stdout.fileno(), 192)))
    recorder.kill()
    with open(moved_file) as f:
        moved = float(f.read())
    for arrived, data in pieces:
        n = len(data) // 2
        if n == 0 or arrived <= moved:
            continue
        values = struct.unpack('<%dh' % n, data[:2 * n])
        rms = math.sqrt(sum(v * v for v in values) / n)
        if rms > loud:
            print('loud %.1f ms after the move' % ((arrived - moved) * 1000))
            return 0
    print('never loud after the move')
    return 1


if __name__ == '__main__':
    sys.exit(main())
