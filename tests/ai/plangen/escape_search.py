#!/usr/bin/env python3
"""The driver's escape search, computed apart from the server's code.

Each input line: the vehicle's x z, the target's x z, the weapon's minimum
range, and the world: a soft wall at x = xmin that stops a trace where it
crosses it (the trace still succeeds, with the point where it stopped) and
a hard edge at z = zmin below which a trace fails. The search tries points
on the circle of radius 2 * minRange + 5 round the target, first straight
away from it, then 15, -15, 30, -30 ... 90, -90 degrees, keeps the point
farthest from the target and stops once one lies farther than radius - 1.
The output line is the escape point's x z.
"""
import math
import sys


def trace(vx, vz, px, pz, xmin, zmin):
    if pz < zmin:
        return None
    if px < xmin:
        s = (xmin - vx) / (px - vx)
        return vx + s * (px - vx), vz + s * (pz - vz)
    return px, pz


for line in open(sys.argv[1]):
    vx, vz, tx, tz, min_range, xmin, zmin = (float(x) for x in line.split())
    dx, dz = vx - tx, vz - tz
    length_sq = dx * dx + dz * dz
    if length_sq > 0.1:
        length = math.sqrt(length_sq)
        dx, dz = dx / length, dz / length
    else:
        dx, dz = 1.0, 0.0
    r = 2.0 * min_range + 5.0
    threshold = (r - 1.0) ** 2
    best, best_sq = (vx, vz), 0.0
    step = math.radians(15.0)
    a = 0.0
    while a <= math.pi / 2 + 1e-6 and best_sq <= threshold:
        c, s = math.cos(a), math.sin(a)
        px = tx + r * (dx * c - dz * s)
        pz = tz + r * (dz * c + dx * s)
        reached = trace(vx, vz, px, pz, xmin, zmin)
        if reached is not None:
            sq = (reached[0] - tx) ** 2 + (reached[1] - tz) ** 2
            if sq > best_sq:
                best, best_sq = reached, sq
        a = -a + step if -a >= 0 else -a
    print(f"{best[0]:.5f} {best[1]:.5f}")
