"""The main window as a screen reader meets it: read through the desktop's accessibility bus
(AT-SPI), never through the program itself.

  screen_reader.py window       waits for z62 on the bus, prints its tree and checks what a
                                screen-reader user hears of the window, the tool bar, the tabs,
                                the menu bar and the channel grid
  screen_reader.py listen FILE  writes one line to FILE for each focus the program announces
                                ("focus<TAB>role<TAB>name<TAB>row<TAB>column<TAB>table name"),
                                "ready" first, until it is ended
  screen_reader.py wait-focus FILE FROM_LINE NAME DROWS DCOLUMNS
                                waits for an announced table cell after line FROM_LINE of FILE, in
                                the table named "Channels", named NAME, and DROWS / DCOLUMNS away
                                from the cell announced last before it

The session (X server, D-Bus session bus, accessibility bus, z62) is started by screen_reader_cases.sh.
"""
import sys
import time

import pyatspi

APPLICATION = "z62"
WINDOW_TITLE = "Z62"
GRID_NAME = "Channels"
# The tool bar's buttons, as their menu items say them (English); the last three switch the
# language and each says its language in that language.
TOOL_BAR = ["New", "Open", "Save", "Undo", "Redo", "Read from radio", "Write to radio",
            "简体中文", "繁體中文", "English"]
# Named already by their own text: the reader must find them as they are.
TABS = ["Channel information", "Optional Features"]
MENUS = ["File", "Edit", "Communication Port", "Language", "Adjustment", "Help"]

# Lists and tables can hold hundreds of entries; the tree shows the first few.
SHOWN_ENTRIES = 4
SHOWN_CELLS = 30


def role(acc):
    return acc.getRoleName()


def states(acc):
    return acc.getState()


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def find_application(seconds):
    deadline = time.monotonic() + seconds
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.name == APPLICATION:
                    return app, []
            except Exception:  # an application that ends while it is read
                pass
        if time.monotonic() >= deadline:
            names = []
            for app in children(desktop):
                try:
                    names.append(app.name)
                except Exception:
                    names.append("?")
            return None, names
        time.sleep(0.2)


def describe(acc):
    text = f"[{role(acc)}] {acc.name!r}"
    if acc.description:
        text += f" description={acc.description!r}"
    marks = [label for state, label in ((pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_SHOWING, "showing"))
             if states(acc).contains(state)]
    if marks:
        text += " (" + ", ".join(marks) + ")"
    return text


def print_tree(acc, depth=0):
    print("  " * depth + describe(acc))
    limit = None
    if acc.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_MENU) and acc.childCount > SHOWN_ENTRIES:
        limit = SHOWN_ENTRIES
    if acc.getRole() == pyatspi.ROLE_TABLE and acc.childCount > SHOWN_CELLS:
        limit = SHOWN_CELLS
    for number, child in enumerate(children(acc)):
        if limit is not None and number == limit:
            print("  " * (depth + 1) + f"... {acc.childCount - limit} more")
            break
        print_tree(child, depth + 1)


def find_all(acc, wanted_role):
    found = []
    if acc.getRole() == wanted_role:
        found.append(acc)
    for child in children(acc):
        if child.getRole() == pyatspi.ROLE_LIST:
            continue  # a combo box's entries hold nothing more
        found.extend(find_all(child, wanted_role))
    return found


def find_focused(acc, found):
    """What holds the keyboard focus below `acc`, the cells of tables left out."""
    if states(acc).contains(pyatspi.STATE_FOCUSED):
        found.append(acc)
    if acc.getRole() != pyatspi.ROLE_TABLE:
        for child in children(acc):
            find_focused(child, found)
    return found


def showing(acc):
    return states(acc).contains(pyatspi.STATE_SHOWING)


def check_window():
    app, others = find_application(15)
    if app is None:
        print(f"FAIL: no application '{APPLICATION}' on the accessibility bus (there: {others})")
        return 1
    print_tree(app)
    problems = []

    frames = [child for child in children(app) if child.getRole() == pyatspi.ROLE_FRAME]
    if [frame.name for frame in frames] != [WINDOW_TITLE]:
        problems.append(f"the application has the windows {[frame.name for frame in frames]}, not one '{WINDOW_TITLE}'")
    window = frames[0] if frames else app

    bars = [bar for bar in find_all(window, pyatspi.ROLE_TOOL_BAR) if showing(bar)]
    if len(bars) != 1:
        problems.append(f"{len(bars)} tool bars shown, not one")
    else:
        # The tool bar's own extension button is not shown while every button fits.
        buttons = [child for child in children(bars[0]) if showing(child) and child.getRole() != pyatspi.ROLE_FILLER]
        roles = sorted({role(button) for button in buttons})
        if roles != ["push button"]:
            problems.append(f"the tool bar holds {roles}, not only push buttons")
        names = [button.name for button in buttons]
        if names != TOOL_BAR:
            problems.append(f"the tool bar's buttons are named {names}, not {TOOL_BAR}")

    tabs = [tab.name for tab in find_all(window, pyatspi.ROLE_PAGE_TAB)]
    if tabs != TABS:
        problems.append(f"the pages are named {tabs}, not {TABS}")

    menus = [item.name for bar in find_all(window, pyatspi.ROLE_MENU_BAR) for item in children(bar)]
    if menus != MENUS:
        problems.append(f"the menu bar holds {menus}, not {MENUS}")

    tables = [table.name for table in find_all(window, pyatspi.ROLE_TABLE) if showing(table)]
    if GRID_NAME not in tables:
        problems.append(f"no table named '{GRID_NAME}' is shown (the tables shown are named {tables})")

    # The window opens with the keyboard in the grid: a reader starts at the channels.
    focused = [f"{role(acc)} '{acc.name}'" for acc in find_focused(window, [])
               if acc.getRole() != pyatspi.ROLE_PAGE_TAB]
    if focused != [f"table '{GRID_NAME}'"]:
        problems.append(f"at the start the focus is on {focused}, not on the table '{GRID_NAME}'")

    for problem in problems:
        print(f"FAIL: {problem}")
    return 1 if problems else 0


def cell_position(cell):
    """The cell's row and column in its table, as the reader asks the table for them."""
    table = cell.parent.queryTable()
    index = cell.getIndexInParent()
    return table.getRowAtIndex(index), table.getColumnAtIndex(index)


def listen(log_path):
    log = open(log_path, "w", encoding="utf-8", buffering=1)

    def announced(event):
        if event.type.startswith("object:state-changed") and not event.detail1:
            return  # a focus lost
        source = event.source
        try:
            if source.getApplication().name != APPLICATION:
                return
            row = column = -1
            table = ""
            if source.getRole() == pyatspi.ROLE_TABLE_CELL:
                row, column = cell_position(source)
                table = source.parent.name
            log.write(f"focus\t{role(source)}\t{source.name}\t{row}\t{column}\t{table}\n")
        except Exception as error:  # the control went away while it was read
            log.write(f"unreadable\t{event.type}\t{error}\n")

    pyatspi.Registry.registerEventListener(announced, "object:state-changed:focused")
    log.write("ready\n")
    pyatspi.Registry.start()


def wait_focus(log_path, from_line, name, rows, columns):
    from_line = int(from_line)
    rows, columns = int(rows), int(columns)
    deadline = time.monotonic() + 5
    while True:
        with open(log_path, encoding="utf-8") as log:
            lines = [line.rstrip("\n").split("\t") for line in log]
        cells = [(number, line) for number, line in enumerate(lines, 1)
                 if line[0] == "focus" and line[1] == "table cell"]
        before = [line for number, line in cells if number <= from_line]
        after = [line for number, line in cells if number > from_line]
        if after or time.monotonic() >= deadline:
            break
        time.sleep(0.1)
    print("announced since the key:")
    for line in lines[from_line:]:
        print("  " + " | ".join(line))
    if not before:
        print("FAIL: no table cell was announced before the key")
        return 1
    if not after:
        print("FAIL: no table cell was announced within 5 s of the key")
        return 1
    _, _, _, old_row, old_column, _ = before[-1]
    _, _, new_name, new_row, new_column, table = after[-1]
    problems = []
    if table != GRID_NAME:
        problems.append(f"the announced cell's table is named '{table}', not '{GRID_NAME}'")
    expected = (int(old_row) + rows, int(old_column) + columns)
    if (int(new_row), int(new_column)) != expected:
        problems.append(f"the announced cell is at row {new_row}, column {new_column}, not at {expected[0]}, {expected[1]}")
    if new_name != name:
        problems.append(f"the announced cell is named '{new_name}', not '{name}' as it shows")
    for problem in problems:
        print(f"FAIL: {problem}")
    return 1 if problems else 0


def main(argv):
    if argv[1:2] == ["window"]:
        return check_window()
    if argv[1:2] == ["listen"] and len(argv) == 3:
        listen(argv[2])
        return 0
    if argv[1:2] == ["wait-focus"] and len(argv) == 7:
        return wait_focus(*argv[2:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
