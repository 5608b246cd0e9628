"""The three particle effects, in the particle-designer plist layout, and the
small white textures they tint.

Emission rate is maxParticles / particleLifespan, so a short duration with a
large pool gives a burst. Positions and sizes are in the units of the node the
effect is added to (a 40-unit cell, or the 40-unit portrait shown at scale 2).
"""
import math

GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771

BASE = {
    "emitterType": 0,
    "sourcePositionx": 0.0,
    "sourcePositiony": 0.0,
    "radialAcceleration": 0.0,
    "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0,
    "tangentialAccelVariance": 0.0,
    "rotationIsDir": False,
    "maxRadius": 0.0,
    "maxRadiusVariance": 0.0,
    "minRadius": 0.0,
    "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0,
    "rotatePerSecondVariance": 0.0,
    "yCoordFlipped": 1,
}


def _colour(prefix, rgba, variance=(0.0, 0.0, 0.0, 0.0)):
    names = ("Red", "Green", "Blue", "Alpha")
    result = {}
    for name, value, spread in zip(names, rgba, variance):
        result["%sColor%s" % (prefix, name)] = float(value)
        result["%sColorVariance%s" % (prefix, name)] = float(spread)
    return result


def _effect(texture, **keys):
    effect = dict(BASE)
    effect["textureFileName"] = texture
    effect.update({k: (float(v) if isinstance(v, int) and not isinstance(v, bool) and k not in INTEGER_KEYS
                       else v) for k, v in keys.items()})
    return effect


INTEGER_KEYS = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination", "yCoordFlipped"}

# A short, hot, bright burst: everything leaves the cell at once and cools to red.
BOMB = _effect(
    "particle_fire.png",
    maxParticles=90, duration=0.2, particleLifespan=0.45, particleLifespanVariance=0.15,
    angle=90, angleVariance=180, speed=95, speedVariance=45, gravityx=0, gravityy=-40,
    sourcePositionVariancex=5, sourcePositionVariancey=5,
    startParticleSize=26, startParticleSizeVariance=8, finishParticleSize=6, finishParticleSizeVariance=3,
    rotationStart=0, rotationStartVariance=180, rotationEnd=0, rotationEndVariance=180,
    blendFuncSource=GL_SRC_ALPHA, blendFuncDestination=GL_ONE,
    **_colour("start", (1.0, 0.86, 0.35, 1.0), (0.0, 0.12, 0.15, 0.0)),
    **_colour("finish", (0.95, 0.25, 0.05, 0.0), (0.05, 0.1, 0.05, 0.0)),
)

# Slow grey smoke that rises, spreads and fades after the blast.
SMOKE = _effect(
    "particle_smoke.png",
    maxParticles=24, duration=1.0, particleLifespan=1.6, particleLifespanVariance=0.4,
    angle=90, angleVariance=28, speed=22, speedVariance=10, gravityx=4, gravityy=14,
    sourcePositionVariancex=8, sourcePositionVariancey=4,
    startParticleSize=18, startParticleSizeVariance=6, finishParticleSize=46, finishParticleSizeVariance=10,
    rotationStart=0, rotationStartVariance=180, rotationEnd=90, rotationEndVariance=90,
    blendFuncSource=GL_SRC_ALPHA, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
    **_colour("start", (0.42, 0.42, 0.45, 0.75), (0.0, 0.0, 0.0, 0.1)),
    **_colour("finish", (0.7, 0.7, 0.72, 0.0)),
)

# Green and gold sparkles rising around the portrait for about a second.
HEALTH = _effect(
    "particle_spark.png",
    maxParticles=44, duration=0.5, particleLifespan=0.65, particleLifespanVariance=0.15,
    angle=90, angleVariance=35, speed=38, speedVariance=14, gravityx=0, gravityy=30,
    sourcePositionVariancex=16, sourcePositionVariancey=8,
    startParticleSize=15, startParticleSizeVariance=5, finishParticleSize=4, finishParticleSizeVariance=2,
    rotationStart=0, rotationStartVariance=45, rotationEnd=90, rotationEndVariance=45,
    blendFuncSource=GL_SRC_ALPHA, blendFuncDestination=GL_ONE,
    **_colour("start", (0.55, 1.0, 0.5, 1.0), (0.45, 0.0, 0.2, 0.0)),
    **_colour("finish", (1.0, 0.9, 0.35, 0.0)),
)

EFFECTS = {"bomb.plist": BOMB, "smoke.plist": SMOKE, "health.plist": HEALTH}

TEXTURE_SIZE = 32


def _radial(x, y, softness):
    c = (TEXTURE_SIZE - 1) / 2
    d = math.hypot(x - c, y - c) / c
    return max(0.0, 1.0 - d) ** softness


def fire_alpha(x, y):
    return _radial(x, y, 1.4)


def smoke_alpha(x, y):
    """A puff: a soft disc with a few lumps so that it does not look like a dot."""
    c = (TEXTURE_SIZE - 1) / 2
    a = math.atan2(y - c, x - c)
    d = math.hypot(x - c, y - c) / c
    edge = 0.82 + 0.1 * math.sin(a * 3 + 0.7) + 0.06 * math.sin(a * 5 + 2.1)
    return max(0.0, min(1.0, (edge - d) / 0.45)) ** 1.3


def spark_alpha(x, y):
    """A four-pointed twinkle with a soft core."""
    c = (TEXTURE_SIZE - 1) / 2
    dx, dy = abs(x - c) / c, abs(y - c) / c
    cross = max(0.0, 1.0 - (dx * 6 + dy) ** 0.8) + max(0.0, 1.0 - (dy * 6 + dx) ** 0.8)
    core = _radial(x, y, 2.5)
    return min(1.0, cross * 0.9 + core)


TEXTURES = {"particle_fire.png": fire_alpha, "particle_smoke.png": smoke_alpha, "particle_spark.png": spark_alpha}
