#!/usr/bin/env python3
"""Writes the meal files of corpus/recept/: a header record, then 612-byte row images as the
program's ToImage lays them out (strings Windows-1252 with a length byte, numbers little-endian)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def image(code, name, unit, unit_weight, grams, time_text="", time_slot=96, nutrients=()):
    record = bytearray(612)

    def put_string(offset, capacity, text):
        data = text.encode("cp1252")[:capacity]
        record[offset] = len(data)
        record[offset + 1:offset + 1 + len(data)] = data

    put_string(0, 81, code)
    put_string(82, 80, name)
    put_string(163, 16, unit)
    struct.pack_into("<f", record, 180, unit_weight)
    put_string(184, 16, "halv")
    struct.pack_into("<f", record, 204, unit_weight / 2)
    struct.pack_into("<f", record, 280, grams)
    put_string(313, 5, time_text)
    struct.pack_into("<i", record, 320, time_slot)
    for i, value in enumerate(nutrients):
        struct.pack_into("<f", record, 324 + 4 * i, value)
    return bytes(record)


def write(name, data):
    folder = os.path.join(HERE, "corpus", "recept")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


header = bytes(612)
write("two-rows", header + image("1", "Banan", "st", 120, 120, "08.00", 32, [380, 91, 1.2]) +
      image("Gröt: kokas i mjölk", "Gröt: kokas i mjölk", "", 0, 0))
# The second row ends inside its record.
write("cut-off", header + image("2", "Mjölk", "dl", 100, 200)[:300])
# Grams that are no number, and a time slot past the day.
write("bad-number-and-slot", header + image("10", "Rågbröd", "skiva", 35, float("nan"), "25.00", 500))
