#!/usr/bin/env python3
"""Float32 reference of the collision prediction over the test's 1,000 cases.

Every operation is done in double and rounded to float32, which gives the
float32 result for +, -, *, / and sqrt. Prints the number of predicted
collisions and an FNV-1a hash over each case's result, time and contact bits,
as the test computes them; the test pastes the two numbers.
"""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def bits(x):
    return struct.unpack('I', struct.pack('f', x))[0]


def dot(a, b):
    return f32(f32(f32(a[0] * b[0]) + f32(a[1] * b[1])) + f32(a[2] * b[2]))


def add_scaled(p, v, t):
    return tuple(f32(p[k] + f32(v[k] * t)) for k in range(3))


def predicted(p, v, look, radius, contact, time):
    r2 = f32(radius * radius)
    if r2 > dot(p, p):
        return 1.0, contact, 0.0
    v2 = dot(v, v)
    if not v2 >= f32(1e-6):
        return 0.0, contact, time
    s = f32(math.sqrt(v2))
    if s < f32(0.2):
        return 0.0, contact, time
    tc = f32(f32(-dot(p, v) / s) / s)
    if not tc >= 0.0:
        return 0.0, contact, time
    c = add_scaled(p, v, tc)
    c2 = dot(c, c)
    if not c2 < r2:
        return 0.0, contact, time
    t = f32(tc - f32(f32(math.sqrt(f32(r2 - c2))) / s))
    if t > look or t < 0.0:
        return 0.0, contact, t
    return 1.0, add_scaled(p, v, t), t


class Cases:
    """The test's generator: a 32-bit LCG, values k / 100 for k in [-1000, 1000]."""

    def __init__(self):
        self.state = 12345

    def value(self, scale=1000):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        k = (self.state >> 8) % (2 * scale + 1) - scale
        return f32(k / 100.0)


def main():
    cases = Cases()
    h = 14695981039346656037
    hits = 0
    for _ in range(1000):
        p = (cases.value(), cases.value(), cases.value())
        v = (cases.value(), cases.value(), cases.value())
        look = abs(cases.value())
        radius = abs(cases.value(500))
        result, contact, time = predicted(p, v, look, radius, (9.0, 9.0, 9.0), -1.0)
        hits += int(result)
        for x in (result, time) + contact:
            h = ((h ^ bits(f32(x))) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    print(hits, hex(h))


if __name__ == '__main__':
    main()
