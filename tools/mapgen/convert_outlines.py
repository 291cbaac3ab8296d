#!/usr/bin/env python3
"""Converts the US Census state outlines of the npm package us-atlas (states-10m.json, TopoJSON, longitude and
latitude) into content/art/map/outlines.txt: the 48 contiguous states projected onto the 2048 x 2048 map picture
(Albers equal-area conic), a colour tint per state so that no two neighbours share one, the point farthest inside
each state (where its marker goes) and the coast. Run once, by hand; the build reads only the text file.

    npm install --prefix /tmp/usatlas us-atlas@3
    tools/mapgen/convert_outlines.py /tmp/usatlas/node_modules/us-atlas > content/art/map/outlines.txt
"""
import json
import math
import os
import sys

# Where the states sit on the map picture: the map scrolls over x 0..2048 and y 335..1753 on a 1024 x 768 screen.
FIT_LEFT, FIT_RIGHT, FIT_TOP, FIT_BOTTOM = 70.0, 1978.0, 372.0, 1716.0
TINTS = 4

ABBREVIATIONS = {
    "Alabama": "AL", "Arizona": "AZ", "Arkansas": "AR", "California": "CA", "Colorado": "CO", "Connecticut": "CT",
    "Delaware": "DE", "Florida": "FL", "Georgia": "GA", "Idaho": "ID", "Illinois": "IL", "Indiana": "IN",
    "Iowa": "IA", "Kansas": "KS", "Kentucky": "KY", "Louisiana": "LA", "Maine": "ME", "Maryland": "MD",
    "Massachusetts": "MA", "Michigan": "MI", "Minnesota": "MN", "Mississippi": "MS", "Missouri": "MO",
    "Montana": "MT", "Nebraska": "NE", "Nevada": "NV", "New Hampshire": "NH", "New Jersey": "NJ",
    "New Mexico": "NM", "New York": "NY", "North Carolina": "NC", "North Dakota": "ND", "Ohio": "OH",
    "Oklahoma": "OK", "Oregon": "OR", "Pennsylvania": "PA", "Rhode Island": "RI", "South Carolina": "SC",
    "South Dakota": "SD", "Tennessee": "TN", "Texas": "TX", "Utah": "UT", "Vermont": "VT", "Virginia": "VA",
    "Washington": "WA", "West Virginia": "WV", "Wisconsin": "WI", "Wyoming": "WY",
    "District of Columbia": "DC",
}


def albers(lon, lat):
    """Albers equal-area conic with the usual parallels for the lower 48; y grows northwards."""
    phi1, phi2, phi0, lambda0 = map(math.radians, (29.5, 45.5, 37.5, -96.0))
    n = (math.sin(phi1) + math.sin(phi2)) / 2
    c = math.cos(phi1) ** 2 + 2 * n * math.sin(phi1)
    rho0 = math.sqrt(c - 2 * n * math.sin(phi0)) / n
    rho = math.sqrt(c - 2 * n * math.sin(math.radians(lat))) / n
    theta = n * (math.radians(lon) - lambda0)
    return rho * math.sin(theta), rho0 - rho * math.cos(theta)


def decode_arcs(topology):
    scale_x, scale_y = topology["transform"]["scale"]
    move_x, move_y = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append(albers(x * scale_x + move_x, y * scale_y + move_y))
        arcs.append(points)
    return arcs


def ring_points(arcs, indices):
    points = []
    for index in indices:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc[1:] if points else arc)
    return points


def polygons_of(geometry):
    if geometry["type"] == "Polygon":
        return [geometry["arcs"]]
    return geometry["arcs"]


def arc_ids(geometry):
    ids = set()
    for polygon in polygons_of(geometry):
        for ring in polygon:
            ids.update(i if i >= 0 else ~i for i in ring)
    return ids


def area(ring):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1])) / 2


def inside(point, rings):
    px, py = point
    result = False
    for ring in rings:
        for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]):
            if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                result = not result
    return result


def edge_distance(point, rings):
    px, py = point
    best = float("inf")
    for ring in rings:
        for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]):
            dx, dy = x1 - x0, y1 - y0
            length = dx * dx + dy * dy
            t = 0 if length == 0 else max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / length))
            best = min(best, math.hypot(px - x0 - t * dx, py - y0 - t * dy))
    return best


def farthest_inside(rings):
    """The point of the largest piece that lies farthest from every edge (grid search, then finer grids)."""
    main = max(rings, key=lambda ring: abs(area(ring)))
    holes = [ring for ring in rings if ring is not main and inside(ring[0], [main])]
    shape = [main] + holes
    xs = [x for x, _ in main]
    ys = [y for _, y in main]
    step = max(max(xs) - min(xs), max(ys) - min(ys)) / 24
    best = (sum(xs) / len(xs), sum(ys) / len(ys))
    best_distance = -1
    candidates = [(min(xs) + i * step, min(ys) + j * step) for i in range(25) for j in range(25)]
    while step > 0.5:
        for point in candidates:
            if inside(point, shape):
                distance = edge_distance(point, shape)
                if distance > best_distance:
                    best, best_distance = point, distance
        step /= 4
        candidates = [(best[0] + i * step, best[1] + j * step) for i in range(-6, 7) for j in range(-6, 7)]
    return best


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "states-10m.json")) as file:
        topology = json.load(file)
    arcs = decode_arcs(topology)
    states = [g for g in topology["objects"]["states"]["geometries"] if g["properties"]["name"] in ABBREVIATIONS]
    states.sort(key=lambda g: g["properties"]["name"])
    used = [arc_ids(g) for g in states]
    xs = [x for g in states for i in used[states.index(g)] for x, _ in arcs[i]]
    ys = [y for g in states for i in used[states.index(g)] for _, y in arcs[i]]
    scale = min((FIT_RIGHT - FIT_LEFT) / (max(xs) - min(xs)), (FIT_BOTTOM - FIT_TOP) / (max(ys) - min(ys)))
    offset_x = (FIT_LEFT + FIT_RIGHT) / 2 - scale * (min(xs) + max(xs)) / 2
    offset_y = (FIT_TOP + FIT_BOTTOM) / 2 + scale * (min(ys) + max(ys)) / 2
    for index, arc in enumerate(arcs):
        arcs[index] = [(offset_x + scale * x, offset_y - scale * y) for x, y in arc]

    # Neighbours share an arc; colour the most connected states first, each with the lowest tint its
    # neighbours leave free.
    neighbours = {i: {j for j in range(len(states)) if j != i and used[i] & used[j]} for i in range(len(states))}
    tints = {}
    for i in sorted(range(len(states)), key=lambda i: (-len(neighbours[i]), states[i]["properties"]["name"])):
        taken = {tints[j] for j in neighbours[i] if j in tints}
        tints[i] = min(t for t in range(TINTS + 2) if t not in taken)

    print("# The 48 contiguous US states and the District of Columbia, projected onto the 2048 x 2048 map picture")
    print("# (Albers equal-area conic, parallels 29.5 and 45.5, central meridian 96 W), in map pixels.")
    print("# Source: US Census Bureau cartographic state boundaries, 2017 edition (public domain), as redistributed")
    print("# in the npm package us-atlas 3.0.1 (states-10m.json); converted by tools/mapgen/convert_outlines.py.")
    print("# Licence notice of us-atlas: see LICENCE-us-atlas.txt beside this file.")
    print("# state <file name> <abbreviation> <tint> <inside x> <inside y>, then its rings; coast, then its rings.")
    for i, geometry in enumerate(states):
        name = geometry["properties"]["name"]
        rings = [ring_points(arcs, ring) for polygon in polygons_of(geometry) for ring in polygon]
        point = farthest_inside(rings)
        file_name = name.lower().replace(" ", "")
        print(f"state {file_name} {ABBREVIATIONS[name]} {tints[i]} {point[0]:.0f} {point[1]:.0f}")
        for ring in rings:
            print("ring " + " ".join(f"{x:.1f},{y:.1f}" for x, y in ring))
    # The coast: every arc used by exactly one of the states drawn.
    print("coast")
    for index in sorted(set().union(*used)):
        owners = sum(1 for ids in used if index in ids)
        if owners == 1:
            print("ring " + " ".join(f"{x:.1f},{y:.1f}" for x, y in arcs[index]))


main()
