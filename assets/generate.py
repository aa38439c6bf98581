#!/usr/bin/python3
"""Makes every data file the game loads into an assets root, and its manifest.json.

Usage: generate.py --out DIR [--lame PATH] [--jobs N]
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from quillora_assets.areas import build_catalog  # noqa: E402
from quillora_assets.runner import build  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the assets root to write into")
    parser.add_argument("--lame", default="lame", help="the MP3 encoder")
    parser.add_argument("--jobs", type=int, default=0, help="worker processes (0: one per core)")
    args = parser.parse_args()
    start = time.monotonic()
    catalog = build_catalog()
    written, unchanged, removed = build(catalog, os.path.abspath(args.out), args.lame,
                                        args.jobs or None)
    print(f"assets: {written + unchanged} files ({written} written, {unchanged} unchanged, "
          f"{removed} stale removed) in {time.monotonic() - start:.1f} s")


if __name__ == "__main__":
    main()
