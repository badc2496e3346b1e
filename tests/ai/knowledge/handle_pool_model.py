#!/usr/bin/env python3
"""A plain model of the information handle pool.

Reads lines "a" (allocate), "f H" (free handle H), "g H" (look up H) with
the program's answer after "=", replays them on the model and prints "ok",
or the first line where the two differ.
"""
import sys

SLOTS = 65535


class Pool:
    def __init__(self):
        self.used = [False] * (SLOTS + 1)
        self.generation = [0] * (SLOTS + 1)
        self.free = list(range(1, SLOTS + 1))  # first in, first out
        self.head = 0
        self.serial = [0] * (SLOTS + 1)  # which allocation holds the slot

    def allocate(self, serial):
        if self.head == len(self.free):
            return 0
        slot = self.free[self.head]
        self.head += 1
        self.used[slot] = True
        self.serial[slot] = serial
        return self.generation[slot] << 16 | slot

    def live(self, handle):
        slot = handle & 0xFFFF
        return slot != 0 and self.used[slot] and self.generation[slot] == handle >> 16

    def release(self, handle):
        if not self.live(handle):
            return
        slot = handle & 0xFFFF
        self.used[slot] = False
        self.generation[slot] = (self.generation[slot] + 1) & 0xFFFF
        # All ones stays the holders' "no handle".
        if slot == 0xFFFF and self.generation[slot] == 0xFFFF:
            self.generation[slot] = 0
        self.free.append(slot)

    def lookup(self, handle):
        return self.serial[handle & 0xFFFF] if self.live(handle) else 0


def main():
    pool = Pool()
    serial = 0
    with open(sys.argv[1]) as f:
        for number, line in enumerate(f, 1):
            op, _, answer = line.strip().partition("=")
            words = op.split()
            if words[0] == "a":
                serial += 1
                mine = pool.allocate(serial)
            elif words[0] == "f":
                pool.release(int(words[1]))
                mine = 0
            else:
                mine = pool.lookup(int(words[1]))
            if mine != int(answer):
                print(f"line {number}: {line.strip()} but the model says {mine}")
                return
    print("ok")


main()
