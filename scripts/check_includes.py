#!/usr/bin/env python3
"""Checks that every include between modules follows the declared graph.

Each folder of engine/ and game/ declares itself in its CMakeLists.txt with one call,
`vorn_engine_module(<name> DEPENDS ...)` or `vorn_game_module(<name> DEPENDS ...)`. A module may
include its own headers and those of the modules it names, nothing else; the game's modules may
include any engine header, the engine never a game header. The tests of a module
(tests/<layer>/<name>/) are held to the module's list. The declared graph must have no cycle, and
the web front-end includes no file of the desktop one.

    check_includes.py ROOT            check; exit 1 on the first kind of fault, listing each
    check_includes.py ROOT --graph    print the game's graph as the mermaid block of the docs
    check_includes.py ROOT --doc FILE also fail when FILE's mermaid block differs from the graph
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"(tests/)?(engine|game)/([^/"]+)/')
WHOLE_GAME = re.compile(r'^\s*#\s*include\s*"game/GameTypes.h"')
SOURCES = ('.h', '.hpp', '.cpp', '.c', '.cc', '.inl')


def read_modules(root, layer):
    """Returns {name: [deps]} from each <layer>/<folder>/CMakeLists.txt, and a list of faults."""
    call = re.compile(r'vorn_%s_module\(\s*([A-Za-z0-9_]+)((?:\s+DEPENDS)?[^)]*)\)' % layer)
    modules, faults = {}, []
    base = os.path.join(root, layer)
    for folder in sorted(os.listdir(base)):
        path = os.path.join(base, folder)
        if not os.path.isdir(path):
            continue
        lists = os.path.join(path, 'CMakeLists.txt')
        text = open(lists, encoding='utf-8').read() if os.path.isfile(lists) else ''
        match = call.search(text)
        if not match:
            faults.append(f'{layer}/{folder}: no vorn_{layer}_module(...) in its CMakeLists.txt')
            continue
        if match.group(1) != folder:
            faults.append(f'{layer}/{folder}: declares the module "{match.group(1)}"')
        words = match.group(2).split()
        modules[folder] = [w for w in words if w not in ('DEPENDS', 'DEVELOPMENT_ONLY')]
    for name, deps in modules.items():
        for dep in deps:
            if dep not in modules:
                faults.append(f'{layer}/{name}: DEPENDS names "{dep}", which is no module')
    return modules, faults


def find_cycle(modules):
    state, stack = {}, []

    def visit(name):
        state[name] = 'open'
        stack.append(name)
        for dep in modules.get(name, []):
            if state.get(dep) == 'open':
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        stack.pop()
        state[name] = 'done'
        return None

    for name in sorted(modules):
        if name not in state:
            found = visit(name)
            if found:
                return found
    return None


def source_files(folder):
    for dirpath, dirnames, filenames in os.walk(folder):
        dirnames.sort()
        for filename in sorted(filenames):
            if filename.endswith(SOURCES):
                yield os.path.join(dirpath, filename)


def check_folder(root, folder, layer, name, allowed, faults):
    for path in source_files(folder):
        with open(path, encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                if layer == 'game' and WHOLE_GAME.match(line):
                    faults.append(f'{os.path.relpath(path, root)}:{number}: {layer}/{name} includes the '
                                  f'registration of the whole game')
                    continue
                match = INCLUDE.match(line)
                if not match:
                    continue
                target_layer, target = match.group(2), match.group(3)
                if layer == 'game' and target_layer == 'engine':
                    continue
                if target_layer != layer:
                    faults.append(f'{os.path.relpath(path, root)}:{number}: {layer}/{name} includes '
                                  f'{target_layer}/{target}/, which it may never use')
                elif target != name and target not in allowed:
                    faults.append(f'{os.path.relpath(path, root)}:{number}: {layer}/{name} includes '
                                  f'{layer}/{target}/ but does not declare it')


def mermaid(modules):
    lines = ['```mermaid', 'flowchart BT']
    for name in sorted(modules):
        for dep in sorted(modules[name]):
            lines.append(f'    {name} --> {dep}')
        if not modules[name]:
            lines.append(f'    {name}')
    lines.append('```')
    return '\n'.join(lines)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    faults = []
    graphs = {}
    for layer in ('engine', 'game'):
        modules, found = read_modules(root, layer)
        faults += found
        graphs[layer] = modules
        cycle = find_cycle(modules)
        if cycle:
            faults.append(f'{layer}: the declared graph has a cycle: ' + ' -> '.join(cycle))
        for name, deps in modules.items():
            check_folder(root, os.path.join(root, layer, name), layer, name, set(deps), faults)
            tests = os.path.join(root, 'tests', layer, name)
            if os.path.isdir(tests):
                check_folder(root, tests, layer, name, set(deps), faults)
    web = os.path.join(root, 'app', 'web')
    for path in source_files(web) if os.path.isdir(web) else []:
        with open(path, encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                if re.match(r'^\s*#\s*include\s*"app/desktop/', line):
                    faults.append(f'{os.path.relpath(path, root)}:{number}: app/web includes a desktop file')
    if '--graph' in argv:
        print(mermaid(graphs['game']))
        return 0
    if '--doc' in argv:
        doc = argv[argv.index('--doc') + 1]
        text = open(doc, encoding='utf-8').read()
        if mermaid(graphs['game']) not in text:
            faults.append(f'{os.path.relpath(doc, root)}: its module graph is not the declared one '
                          f'(regenerate it with scripts/check_includes.py . --graph)')
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include fault(s)')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
