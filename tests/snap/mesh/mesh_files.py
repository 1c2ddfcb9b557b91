"""The picture command's mesh files read back to Python numbers, to hold
them to the values the tests work out: (vertices, faces, normals) with
vertices as (x, y, z) tuples, faces as vertex index triples and one normal
per face."""

import struct


def read_obj(path):
    vertices, normals, faces, face_normals = [], [], [], []
    with open(path, encoding="ascii") as f:
        for line in f:
            tag, *fields = line.split()
            if tag == "v":
                vertices.append(tuple(float(v) for v in fields))
            elif tag == "vn":
                normals.append(tuple(float(v) for v in fields))
            elif tag == "f":
                corners = [tuple(int(i) - 1 for i in c.split("//")) for c in fields]
                faces.append(tuple(v for v, _ in corners))
                # A flat triangle: one normal at all three corners.
                assert len({n for _, n in corners}) == 1, line
                face_normals.append(normals[corners[0][1]])
    return vertices, faces, face_normals


def read_ply(path):
    """Also the vertices' colours: (vertices, faces, colours)."""
    with open(path, "rb") as f:
        data = f.read()
    end = data.index(b"end_header\n") + len(b"end_header\n")
    header = data[:end].decode("ascii").splitlines()
    assert header[:2] == ["ply", "format binary_little_endian 1.0"], header
    counts = {line.split()[1]: int(line.split()[2]) for line in header if line.startswith("element")}
    vertices, colours, faces = [], [], []
    at = end
    for _ in range(counts["vertex"]):
        x, y, z, r, g, b = struct.unpack_from("<3d3B", data, at)
        vertices.append((x, y, z))
        colours.append((r, g, b))
        at += 27
    for _ in range(counts["face"]):
        n, a, b, c = struct.unpack_from("<B3i", data, at)
        assert n == 3
        faces.append((a, b, c))
        at += 13
    assert at == len(data), "nothing after the faces"
    return vertices, faces, colours


def read_stl(path):
    """(header, facets): each facet (normal, (p0, p1, p2)) in float32 values."""
    with open(path, "rb") as f:
        data = f.read()
    (count,) = struct.unpack_from("<I", data, 80)
    assert len(data) == 84 + 50 * count, "the size the count gives"
    facets = []
    for k in range(count):
        v = struct.unpack_from("<12fH", data, 84 + 50 * k)
        assert v[12] == 0
        facets.append((v[0:3], (v[3:6], v[6:9], v[9:12])))
    return data[:80], facets
