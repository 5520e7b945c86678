#!/usr/bin/python3
"""Draws Kelmora's own pictures: the About box picture (a GIF, 110 x 130, the
size of its frame) and the program icon (a PNG), into src/window/resources/.
Run once after a change and commit the results; the build only embeds them."""

import math
import random
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

RESOURCES = Path(__file__).resolve().parent.parent / "src" / "window" / "resources"
SCALE = 4  # drawn large, then reduced, for smooth edges
NIGHT_TOP = (12, 22, 58)
NIGHT_BOTTOM = (46, 28, 82)
GOLD = (236, 196, 92)
PALE_GOLD = (250, 232, 176)
FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"


def night_sky(width, height):
    sky = Image.new("RGB", (width, height))
    pixels = sky.load()
    for y in range(height):
        share = y / max(height - 1, 1)
        colour = tuple(round(top + (bottom - top) * share)
                       for top, bottom in zip(NIGHT_TOP, NIGHT_BOTTOM))
        for x in range(width):
            pixels[x, y] = colour
    return sky


def scatter_stars(draw, width, height, count, seed):
    chance = random.Random(seed)
    for _ in range(count):
        x, y = chance.uniform(0, width), chance.uniform(0, height)
        radius = chance.choice((1, 1, 1.5, 2)) * SCALE / 2
        draw.ellipse((x - radius, y - radius, x + radius, y + radius), fill=PALE_GOLD)


def chart_wheel(draw, centre_x, centre_y, radius):
    """A horoscope wheel: two rings, twelve house lines and the four angles."""
    line = max(1, round(radius / 22))
    inner = radius * 0.62
    draw.ellipse((centre_x - radius, centre_y - radius, centre_x + radius, centre_y + radius),
                 outline=GOLD, width=line * 2)
    draw.ellipse((centre_x - inner, centre_y - inner, centre_x + inner, centre_y + inner),
                 outline=GOLD, width=line)
    for house in range(12):
        angle = math.radians(house * 30 + 15)
        outer_point = (centre_x + radius * math.cos(angle), centre_y - radius * math.sin(angle))
        inner_point = (centre_x + inner * math.cos(angle), centre_y - inner * math.sin(angle))
        draw.line((inner_point, outer_point), fill=GOLD, width=line)
    # The axes of ascendant and midheaven cross the middle.
    draw.line((centre_x - inner, centre_y, centre_x + inner, centre_y), fill=PALE_GOLD, width=line)
    draw.line((centre_x, centre_y - inner, centre_x, centre_y + inner), fill=PALE_GOLD, width=line)
    # Small planet marks between the rings.
    for degrees in (40, 118, 160, 250, 305):
        angle = math.radians(degrees)
        middle = (radius + inner) / 2
        x, y = centre_x + middle * math.cos(angle), centre_y - middle * math.sin(angle)
        mark = line * 2.2
        draw.ellipse((x - mark, y - mark, x + mark, y + mark), fill=PALE_GOLD)


def draw_about_picture(path):
    width, height = 110 * SCALE, 130 * SCALE
    picture = night_sky(width, height)
    draw = ImageDraw.Draw(picture)
    scatter_stars(draw, width, height, 40, seed=14)
    chart_wheel(draw, width / 2, 52 * SCALE, 40 * SCALE)
    font = ImageFont.truetype(FONT, 17 * SCALE)
    draw.text((width / 2, 113 * SCALE), "Kelmora", font=font, fill=GOLD, anchor="mm")
    small = picture.resize((110, 130), Image.LANCZOS)
    small.convert("P", palette=Image.ADAPTIVE, colors=128).save(path, "GIF")


def draw_icon(path):
    size = 64 * SCALE
    icon = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    sky = night_sky(size, size)
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, size - 1, size - 1), radius=12 * SCALE, fill=255)
    icon.paste(sky, (0, 0), mask)
    chart_wheel(ImageDraw.Draw(icon), size / 2, size / 2, 26 * SCALE)
    icon.resize((64, 64), Image.LANCZOS).save(path, "PNG")


if __name__ == "__main__":
    draw_about_picture(RESOURCES / "about_picture.gif")
    draw_icon(RESOURCES / "kelmora_icon.png")
