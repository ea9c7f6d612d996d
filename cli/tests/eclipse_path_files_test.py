#!/usr/bin/python3
"""quelin --eclipse-path read by tools nobody here wrote: the GeoJSON checked
by Debian's python3-geojson (RFC 7946's structure) and python3-shapely (each
geometry valid, outer rings counter-clockwise, every position within the
longitudes), and opened by GDAL's ogrinfo (gdal-bin) as a map layer, as a GIS
or a viewer opens it; the KML opened by ogrinfo too, with the same features.

The eclipses are those the path is checked on, and two that cross the
antimeridian or run over a pole: 2023 April 20 (hybrid) and 2021 June 10
(annular, over the North Pole), and one whose axis misses the Earth.

  eclipse_path_files_test.py --quelin PROGRAM"""
import argparse
import importlib
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "testsupport"))
import unittest_main  # noqa: E402

ARGS = None
geojson = None  # python3-geojson and python3-shapely, imported by unittest_main
shapely = None


def shapely_module(name):
    return importlib.import_module(f"shapely.{name}")


def explain(shape):
    return shapely_module("validation").explain_validity(shape)
DATES = ["2027-08-02", "2024-04-08", "2026-08-12", "2023-10-14", "2024-10-02", "2023-04-20",
         "2021-06-10", "2043-04-09"]
NAMES = {"central line", "northern limit", "southern limit", "path", "greatest eclipse",
         "greatest duration", "central point", "northern limit of the partial eclipse",
         "southern limit of the partial eclipse", "place"}


def quelin(*arguments):
    return subprocess.run([ARGS.quelin, *arguments], capture_output=True, text=True, check=True,
                          timeout=120)


def ogrinfo(path):
    """The layer's feature count as GDAL reads the file."""
    run = subprocess.run(["ogrinfo", "-ro", "-so", "-al", str(path)], capture_output=True,
                         text=True, check=True, timeout=60)
    counts = [line.split(":")[1].strip() for line in run.stdout.splitlines()
              if line.startswith("Feature Count:")]
    return run.stdout, [int(count) for count in counts]


class EclipsePathFilesTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="quelin-path-"))

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_each_path_is_rfc_7946_geojson_with_valid_geometries(self):
        for date in DATES:
            with self.subTest(date=date):
                text = quelin("--eclipse-path", date, "--at", "25.69", "32.64").stdout
                parsed = geojson.loads(text)
                self.assertTrue(parsed.is_valid, parsed.errors())
                collection = json.loads(text)
                self.assertEqual(collection["type"], "FeatureCollection")
                names = [f["properties"]["name"] for f in collection["features"]]
                self.assertTrue(set(names) <= NAMES, set(names) - NAMES)
                self.assertEqual(names.count("path"), 1)
                self.assertEqual(names.count("greatest eclipse"), 1)
                self.assertEqual(names.count("place"), 1)
                for feature in collection["features"]:
                    shape = shapely_module("geometry").shape(feature["geometry"])
                    name = feature["properties"]["name"]
                    self.assertTrue(shape.is_valid,
                                    f"{name}: {explain(shape)}")
                    west, south, east, north = shape.bounds
                    self.assertTrue(-180 <= west <= east <= 180 and -90 <= south <= north <= 90,
                                    f"{name}: {shape.bounds}")
                    if shape.geom_type in ("Polygon", "MultiPolygon"):
                        parts = shape.geoms if shape.geom_type == "MultiPolygon" else [shape]
                        for part in parts:
                            self.assertTrue(part.exterior.is_ccw, name)
                    if shape.geom_type in ("LineString", "MultiLineString"):
                        lines = shape.geoms if shape.geom_type == "MultiLineString" else [shape]
                        for line in lines:
                            xs = [x for x, _ in line.coords]
                            # Cut at the antimeridian: no step jumps across it.
                            self.assertTrue(all(abs(b - a) < 180 for a, b in zip(xs, xs[1:])),
                                            name)
                central = [f for f in collection["features"]
                           if f["properties"]["name"] == "central line"]
                if date == "2043-04-09":
                    self.assertEqual(central, [])  # the axis misses the Earth
                else:
                    self.assertEqual(len(central), 1)

    def test_the_pole_and_the_antimeridian(self):
        over_the_pole = json.loads(quelin("--eclipse-path", "2021-06-10").stdout)
        path = next(f for f in over_the_pole["features"] if f["properties"]["name"] == "path")
        shape = shapely_module("geometry").shape(path["geometry"])
        self.assertTrue(shape.contains(shapely_module("geometry").Point(0, 89.999)))
        hybrid = json.loads(quelin("--eclipse-path", "2023-04-20").stdout)
        types = {f["properties"]["name"]: f["geometry"]["type"] for f in hybrid["features"]}
        self.assertEqual(types["central line"], "MultiLineString")
        self.assertEqual(types["path"], "MultiPolygon")

    def test_gdal_opens_the_geojson_and_the_kml_with_every_feature(self):
        for date in ["2027-08-02", "2023-04-20"]:
            with self.subTest(date=date):
                geojson_file = self.folder / f"{date}.geojson"
                kml_file = self.folder / f"{date}.kml"
                quelin("--eclipse-path", date, "--output", str(geojson_file))
                quelin("--eclipse-path", date, "--output", str(kml_file))
                features = len(json.loads(geojson_file.read_text())["features"])
                summary, counts = ogrinfo(geojson_file)
                self.assertIn("using driver `GeoJSON' successful", summary)
                self.assertEqual(counts, [features])
                summary, counts = ogrinfo(kml_file)
                self.assertRegex(summary, r"using driver `(LIBKML|KML)' successful")
                self.assertEqual(sum(counts), features)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--quelin", required=True)
    sys.exit(unittest_main.run(parser, tools={"ogrinfo": "gdal-bin"},
                               modules={"geojson": "python3-geojson",
                                        "shapely": "python3-shapely"}))
