"""Zandorel's resource pipeline: draws, packs and synthesises the game's files."""
