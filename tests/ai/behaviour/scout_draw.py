#!/usr/bin/env python3
"""Reference for the scout tie test: from the engine generator's seed, the
quad drawn among eight tying quads and the look direction drawn into it.
Each operation is rounded to float32 as the server computes it (the sine and
cosine to within an ulp, which the test's tolerance covers)."""
import math
import struct

M = 2**31 - 1
SEED = 12345


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def step(state):
    state = state * 24112 % M
    return state * 26143 % M


def uniform(raw):
    return f32((((raw >> 7) | 1) + 1) * f32(1.0 / 16777216.0))


half = f32(0.70710677)
bases = [(-1, 0), (1, 0), (0, 1), (0, -1), (-half, half), (half, -half), (half, half), (-half, -half)]

s = step(SEED)
quad = int(f32(uniform(s) * f32(8 - f32(0.01))))
s = step(s)
spread = 1.0  # no sensing-quad inertia yet
angle = f32(f32(f32(f32(2 * spread) * uniform(s)) - spread) * f32(0.3926991))
bx, bz = bases[quad]
c, sn = f32(math.cos(angle)), f32(math.sin(angle))
rx = f32(f32(bx * c) - f32(bz * sn))
rz = f32(f32(bz * c) + f32(bx * sn))
# The look is up x r, with up (0, 1, 0).
print(f"quad {quad} look ({rz:.7f}, 0, {-rx:.7f})")
