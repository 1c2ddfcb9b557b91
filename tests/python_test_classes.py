"""Prints the unittest classes of a Python test file, one a line: those with
test methods of their own or from a base class in the same file. CMake runs
it to register one CTest test per class."""

import ast
import sys


def test_classes(source):
    classes = [node for node in ast.parse(source).body if isinstance(node, ast.ClassDef)]
    bases = {c.name: [b.id for b in c.bases if isinstance(b, ast.Name)] for c in classes}
    has_tests = {c.name for c in classes
                 if any(isinstance(f, ast.FunctionDef) and f.name.startswith("test")
                        for f in c.body)}

    def runs_tests(name, seen=()):
        return name in has_tests or any(
            base in bases and base not in seen and runs_tests(base, seen + (name,))
            for base in bases[name])

    return [c.name for c in classes if runs_tests(c.name)]


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as f:
        print("\n".join(test_classes(f.read())))
