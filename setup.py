# SPDX-License-Identifier: MIT
"""Builds steuer._steuer with the project's own CMake build (python/), for
pip: the module carries the calculations inside it."""
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        configure = ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                     "-DSTEUER_WITH_QT=OFF", "-DBUILD_TESTING=OFF", f"-DPython3_EXECUTABLE={sys.executable}"]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "steuer_python"], check=True)
        built = next((build / "python" / "steuer").glob("_steuer*.so"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    packages=["steuer"],
    package_dir={"": "python"},
    package_data={"steuer": ["py.typed", "_steuer.pyi"]},
    ext_modules=[Extension("steuer._steuer", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    # Beside the presets' folders, not among them.
    options={"build": {"build_base": "build/python-setup"}},
)
