#!/usr/bin/env python3
"""Flies each aimed shot step by step and reports how far it misses.

Each input line: target position and velocity at time 0 (6 numbers), muzzle
speed, gravity, drag, firing time, the aimer's direction (3 numbers). The
shot leaves the origin at the firing time; with drag k its horizontal speed
is the launch speed's over (1 - k) and its vertical acceleration is
(k * vy + g) / (1 - k), as the aimer models the flight. The shot flies until
it reaches the target's horizontal distance; the output line is the miss
there and the time of arrival.
"""
import math
import sys

DT = 1e-4

for line in open(sys.argv[1]):
    v = [float(x) for x in line.split()]
    p, u = v[0:3], v[3:6]
    speed, gravity, drag, now = v[6:10]
    d = v[10:13]
    scale = 1.0 / (1.0 - drag) if drag else 1.0
    vx, vz = d[0] * speed * scale, d[2] * speed * scale
    vy = d[1] * speed
    ay = (drag * vy + gravity) * scale if drag else gravity
    x = y = z = 0.0
    t = 0.0
    miss = float("inf")
    while t < 60.0:
        tx, ty, tz = (p[i] + u[i] * (now + t) for i in range(3))
        if math.hypot(x, z) >= math.hypot(tx, tz):
            miss = math.dist((x, y, z), (tx, ty, tz))
            break
        # Exact for a constant acceleration over the step.
        x += vx * DT
        z += vz * DT
        y += vy * DT + 0.5 * ay * DT * DT
        vy += ay * DT
        t += DT
    print(f"{miss:.4f} {now + t:.4f}")
