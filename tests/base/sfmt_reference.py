#!/usr/bin/env python3
"""Reference model of SFMT-19937 with 64-bit output and SplitMix64 seeding.

Written from the algorithm's description, independently of the engine's C++ code: the state is held
as 156 Python integers of 128 bits and the recursion works on whole 128-bit values, where the engine
works on 32-bit lanes with SSE2.

Usage: sfmt_reference.py COUNT SEED [SEED ...]
Prints, for each seed, a line "seed <SEED>" and then COUNT outputs, one hexadecimal value a line.
"""

import sys

N = 156
N32 = N * 4
POS1 = 122
SL1 = 18
SL2 = 1
SR1 = 11
SR2 = 1
MASKS = (0xDFFFFFEF, 0xDDFECB7F, 0xBFFAFFFF, 0xBFFFFFF6)
PARITY = (0x00000001, 0x00000000, 0x00000000, 0x13C9E684)

M32 = (1 << 32) - 1
M64 = (1 << 64) - 1
M128 = (1 << 128) - 1


def lanes(word):
    return [(word >> (32 * k)) & M32 for k in range(4)]


def from_lanes(values):
    word = 0
    for k, v in enumerate(values):
        word |= (v & M32) << (32 * k)
    return word


def recursion(a, b, c, d):
    x = (a << (8 * SL2)) & M128
    y = c >> (8 * SR2)
    la, lb, ld = lanes(a), lanes(b), lanes(d)
    mixed = from_lanes([((lb[k] >> SR1) & MASKS[k]) ^ ((ld[k] << SL1) & M32) for k in range(4)])
    return a ^ x ^ y ^ mixed


def splitmix64_key(seed):
    key = []
    s = seed & M64
    for _ in range(32):
        s = (s + 0x9E3779B97F4A7C15) & M64
        z = s
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M64
        z ^= z >> 31
        key.append(z & M32)
    return key


def init_by_array(key):
    words = [0x8B8B8B8B] * N32
    lag = 11
    mid = (N32 - lag) // 2
    length = len(key)
    count = max(length + 1, N32)

    def f1(x):
        return ((x ^ (x >> 27)) * 1664525) & M32

    def f2(x):
        return ((x ^ (x >> 27)) * 1566083941) & M32

    r = f1(words[0] ^ words[mid] ^ words[N32 - 1])
    words[mid] = (words[mid] + r) & M32
    r = (r + length) & M32
    words[mid + lag] = (words[mid + lag] + r) & M32
    words[0] = r

    i = 1
    for j in range(count - 1):
        r = f1(words[i] ^ words[(i + mid) % N32] ^ words[(i + N32 - 1) % N32])
        words[(i + mid) % N32] = (words[(i + mid) % N32] + r) & M32
        r = (r + (key[j] if j < length else 0) + i) & M32
        words[(i + mid + lag) % N32] = (words[(i + mid + lag) % N32] + r) & M32
        words[i] = r
        i = (i + 1) % N32

    for _ in range(N32):
        r = f2((words[i] + words[(i + mid) % N32] + words[(i + N32 - 1) % N32]) & M32)
        words[(i + mid) % N32] ^= r
        r = (r - i) & M32
        words[(i + mid + lag) % N32] ^= r
        words[i] = r
        i = (i + 1) % N32

    inner = 0
    for k in range(4):
        inner ^= words[k] & PARITY[k]
    if bin(inner).count("1") % 2 == 0:
        # The lowest set bit of the parity words is bit 0 of word 0.
        words[0] ^= 1

    return [from_lanes(words[4 * k:4 * k + 4]) for k in range(N)]


def generate_all(state):
    r1, r2 = state[N - 2], state[N - 1]
    for i in range(N):
        state[i] = recursion(state[i], state[(i + POS1) % N], r1, r2)
        r1, r2 = r2, state[i]


def outputs(seed, count):
    state = init_by_array(splitmix64_key(seed))
    result = []
    while len(result) < count:
        generate_all(state)
        for word in state:
            result.append(word & M64)
            result.append(word >> 64)
    return result[:count]


def init_gen_rand(seed):
    """The published single-word initialisation, used only to check the model itself."""
    words = [seed & M32]
    for i in range(1, N32):
        prev = words[-1]
        words.append((1812433253 * (prev ^ (prev >> 30)) + i) & M32)
    inner = 0
    for k in range(4):
        inner ^= words[k] & PARITY[k]
    if bin(inner).count("1") % 2 == 0:
        words[0] ^= 1
    return [from_lanes(words[4 * k:4 * k + 4]) for k in range(N)]


def self_check():
    """The first 32-bit outputs of SFMT-19937 published for init_gen_rand(1234) and for
    init_by_array({0x1234, 0x5678, 0x9abc, 0xdef0})."""
    for state, expected in (
        (init_gen_rand(1234), [3440181298, 1564997079, 1510669302, 2930277156]),
        (init_by_array([0x1234, 0x5678, 0x9ABC, 0xDEF0]), [2920711183, 3885745737, 3501893680, 856470934]),
    ):
        generate_all(state)
        if lanes(state[0]) != expected:
            raise SystemExit("sfmt_reference: the model disagrees with the published check values")


def main(argv):
    self_check()
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    count = int(argv[1])
    lines = []
    for seed_text in argv[2:]:
        seed = int(seed_text, 0)
        lines.append("seed %d" % seed)
        lines.extend("%016x" % v for v in outputs(seed, count))
    sys.stdout.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
