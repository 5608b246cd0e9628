"""The language the art is drawn in: its texts and faces come from a
catalogue compiled from po/<language>.po; without one they stay as written
(Chinese) in the Chinese faces.

The art's sources mark their texts with N_() or NC_(), which let xgettext
collect them; the drawing code shows them through tr()."""
import gettext

from resgen import fonts

FONT_CONTEXT = "font family"
HEI = "黑体"
KAI = "楷体"


def N_(text):
    return text


def NC_(context, text):
    """A text with a context that tells it apart from the same words
    elsewhere: tr() takes the pair."""
    return (context, text)


class Language:
    def __init__(self, catalogue_path=None):
        if catalogue_path:
            with open(catalogue_path, "rb") as f:
                self._catalogue = gettext.GNUTranslations(f)
        else:
            self._catalogue = gettext.NullTranslations()

    def tr(self, text):
        if isinstance(text, tuple):
            return self._catalogue.pgettext(*text)
        return self._catalogue.gettext(text)

    def _family(self, name):
        family = self._catalogue.pgettext(FONT_CONTEXT, name)
        return None if family == name else family

    def hei(self, size, bold=False):
        family = self._family(HEI)
        return fonts.family(family, size, bold) if family else fonts.hei(size, bold)

    def kai(self, size):
        family = self._family(KAI)
        return fonts.family(family, size, False) if family else fonts.kai(size)
