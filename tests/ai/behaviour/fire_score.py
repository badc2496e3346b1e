#!/usr/bin/env python3
"""Float32 reference of one fire score: a soldier with one weapon (strength
8, ammunition 10, 4 sent that missed) against an aircraft 0.2 away moving
at 4, worth battle strength 3 x temperature 2 x armour 6.

Usage: fire_score.py OWN_HANDLE TARGET_HANDLE
"""
import math
import struct
import sys


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def soft_step(x):
    return f32(1.0 + 1.012 * (2.0 * x - 0.95) ** 21)


def noise(own, target):
    m = 2147483647
    s = ((own + 2 * target) & 0xFFFFFFFF) & 0x7FFFFFFF
    s = s * 24112 % m
    s = s * 26143 % m
    u = f32((((s >> 7) | 1) + 1) * (1.0 / 16777216.0))
    # The table of the soft step at 0, 0.03, ..., with linear steps between.
    count = int(f32(f32(1.0) / f32(0.03)))
    d = f32(1.0 / count)
    table = [soft_step(f32(i * d)) for i in range(count + 1)]
    table[0], table[count] = soft_step(0.0), soft_step(1.0)
    i = min(int(f32(u / d)), count)
    if i == count:
        return table[i]
    f = f32(f32(u - f32(i * d)) / d)
    return f32(table[i] + f32(f * f32(table[i + 1] - table[i])))


def main():
    own, target = int(sys.argv[1]), int(sys.argv[2])
    b = f32(8.0 / f32(1.0 + f32(f32(10.0 + f32(20.0 * 4.0)) / 10.0)))
    d = max(f32(0.2), 0.5)
    f = f32(1.0 / f32(0.5 * 4.0 + 1.0))
    g = f32(0.5)
    raw = f32(f32(f32(f32(3.0 * 2.0) * 6.0) * 1.0) * g)
    rr = f32(1.0 - f32(d / f32(1.5 * 100.0)))
    dt = f32(f32(0.0 + f32(0.1 * f32(100.0 - 0.0))) / d)
    n = noise(own, target)
    score = n
    for factor in (rr, b, 1.0, f, 1.0, g, raw, dt):
        score = f32(score * factor)
    print(f"{score:.9g}")


if __name__ == "__main__":
    main()
