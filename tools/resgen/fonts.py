"""Font lookup for the art: the faces come from Debian font packages.

The CJK collections hold several faces; fontconfig tells which index is the
Simplified Chinese one, so the face index is always taken from it.
"""
import functools
import subprocess

from PIL import ImageFont

HEI_FALLBACK = ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2)
HEI_BOLD_FALLBACK = ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2)
KAI_FALLBACK = ("/usr/share/fonts/truetype/arphic/ukai.ttc", 0)


def _fc_match(pattern, fallback):
    try:
        out = subprocess.run(["fc-match", "-f", "%{file}|%{index}", pattern],
                             check=True, capture_output=True, text=True).stdout
        path, index = out.rsplit("|", 1)
        return path, int(index)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return fallback


@functools.cache
def _hei_face(bold):
    if bold:
        return _fc_match("Noto Sans CJK SC:style=Bold:lang=zh-cn", HEI_BOLD_FALLBACK)
    return _fc_match("Noto Sans CJK SC:style=Regular:lang=zh-cn", HEI_FALLBACK)


@functools.cache
def hei(size, bold=False):
    """The CJK sans (hei) face used for every button, caption and page text."""
    path, index = _hei_face(bold)
    return ImageFont.truetype(path, size, index=index)


@functools.cache
def kai(size):
    """The brush (kai) face for titles."""
    path, index = _fc_match("AR PL UKai CN", KAI_FALLBACK)
    return ImageFont.truetype(path, size, index=index)




@functools.cache
def family(name, size, bold=False):
    """A face of another script, by its family as a catalogue names it."""
    try:
        out = subprocess.run(["fc-match", "-f", "%{file}|%{index}|%{family}",
                              "%s:style=%s" % (name, "Bold" if bold else "Regular")],
                             check=True, capture_output=True, text=True).stdout
        path, index, families = out.split("|", 2)
    except (OSError, subprocess.CalledProcessError, ValueError):
        path, index, families = "", "0", ""
    # fontconfig answers any family with its best guess: only the named one will do.
    if name not in families.split(","):
        raise SystemExit("fonts.py: the face %r is not installed (see tools/debian-packages.txt)" % name)
    return ImageFont.truetype(path, size, index=int(index))
