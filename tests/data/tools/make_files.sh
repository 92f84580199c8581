#!/usr/bin/env bash
# Remakes the files of this folder with the tools that wrote them (Debian packages
# openbabel, python3-ase and xtb). xtb's energies and last digits may differ from run to run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

/usr/bin/python3 - "$here" <<'PY'
import math, sys
import numpy as np
from ase import Atoms
from ase.build import bulk, molecule
from ase.calculators.singlepoint import SinglePointCalculator
from ase.cluster import Octahedron
from ase.io import write

here = sys.argv[1]

# A 55-atom fcc copper cluster; every atom's neighbours lie 2.553 A away.
cu = Octahedron('Cu', 5, cutoff=2)
cu.center()
write(f'{here}/cu55.xyz', cu, format='xyz')

# Carbon monoxide stretched over two frames with tags and forces: ASE's extended XYZ.
frames = []
for k, d in enumerate([1.128, 1.2]):
    a = Atoms('CO', positions=[[0, 0, 0], [d, 0, 0]])
    a.set_tags([1, 2])
    f = 0.1 * (k + 1)
    a.calc = SinglePointCalculator(a, energy=-1.5 + 0.1 * k,
                                   forces=np.array([[f, 0, 0], [-f, 0, 0]]))
    frames.append(a)
write(f'{here}/co_forces.extxyz', frames)

# Rock salt with its cell, momenta and charges: the charge is not the fifth column.
frames = []
for k in range(2):
    a = bulk('NaCl', 'rocksalt', a=5.64)
    a.positions[1, 0] += 0.05 * k
    a.set_momenta([[0.5, 0, 0], [-0.5, 0, 0]])
    a.calc = SinglePointCalculator(a, energy=-7.0, charges=np.array([0.9, -0.9]))
    frames.append(a)
write(f'{here}/nacl_charges.extxyz', frames)

# Methanol with atomic numbers in place of symbols, as several programs write it.
m = molecule('CH3OH')
with open(f'{here}/methanol_numbers.xyz', 'w') as out:
    out.write(f'{len(m)}\nmethanol, atomic numbers\n')
    for z, (x, y, zz) in zip(m.numbers, m.positions):
        out.write(f'{z} {x:.6f} {y:.6f} {zz:.6f}\n')
PY

# Two waters and a methane in one file: the atom count changes at step 3.
obabel -:"O water" -:"O water2" -:"C methane" --gen3d -oxyz -O "$here/mixed_counts.xyz" 2>/dev/null

# An xtb optimisation of Fe(CO)5 from a rough start: xtbopt.log holds every cycle.
/usr/bin/python3 - <<'PY'
import math
lines = ['Fe 0 0 0', 'C 0 0 1.80', 'O 0 0 2.95', 'C 0 0 -1.80', 'O 0 0 -2.95']
for k in range(3):
    t = 2 * math.pi * k / 3
    lines.append('C %.4f %.4f 0' % (1.82 * math.cos(t), 1.82 * math.sin(t)))
    lines.append('O %.4f %.4f 0' % (2.97 * math.cos(t), 2.97 * math.sin(t)))
open('feco5.xyz', 'w').write('%d\nFe(CO)5\n' % len(lines) + '\n'.join(lines) + '\n')
PY
xtb feco5.xyz --opt >/dev/null 2>&1
cp xtbopt.log "$here/feco5_xtbopt.log"
