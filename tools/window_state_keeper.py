#!/usr/bin/env python3
"""The one duty of a window manager that Wine waits for, on a private display.

Wine hides a window it leaves to a window manager only after the manager has
marked it shown (WM_STATE NormalState), and shows it again only after the
manager has marked it withdrawn; with no manager on the display each hide of
a dialog waits two seconds for a mark that never comes. This client sets
WM_STATE on every top-level window as it is mapped and unmapped, and does
nothing else: it never moves a window and never sets the input focus, so
Wine keeps the focus and the keyboard state it has without a manager.

    window_state_keeper.py DISPLAY_NUMBER

It speaks the X protocol itself over the display's local socket, so that it
needs nothing but Python, says "ready" once it watches the display, and ends
when the X server does.
"""
import socket
import struct
import sys

MAP_NOTIFY, UNMAP_NOTIFY = 19, 18
NORMAL_STATE, WITHDRAWN_STATE = 1, 0
CW_EVENT_MASK = 1 << 11
SUBSTRUCTURE_NOTIFY = 1 << 19


def receive(connection, size):
    data = b""
    while len(data) < size:
        part = connection.recv(size - len(data))
        if not part:
            sys.exit(0)
        data += part
    return data


def padded(data):
    return data + b"\0" * (-len(data) % 4)


def main():
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect("/tmp/.X11-unix/X%d" % int(sys.argv[1].lstrip(":")))
    connection.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
    head = receive(connection, 8)
    if head[0] != 1:
        sys.exit("window_state_keeper: the X server refused the connection")
    setup = receive(connection, struct.unpack_from("<H", head, 6)[0] * 4)
    vendor_length, formats = struct.unpack_from("<H", setup, 16)[0], setup[21]
    root = struct.unpack_from("<I", setup, 32 + len(padded(b"x" * vendor_length)) + 8 * formats)[0]

    # The events first: the atom's reply then says that they are selected.
    connection.sendall(struct.pack("<BxHIII", 2, 4, root, CW_EVENT_MASK, SUBSTRUCTURE_NOTIFY))
    name = b"WM_STATE"
    connection.sendall(struct.pack("<BBHHxx", 16, 0, 2 + len(padded(name)) // 4, len(name)) + padded(name))
    wm_state = None
    while True:
        packet = receive(connection, 32)
        kind = packet[0] & 0x7F
        if kind == 1:
            extra = struct.unpack_from("<I", packet, 4)[0]
            if extra:
                receive(connection, extra * 4)
            if wm_state is None:
                wm_state = struct.unpack_from("<I", packet, 8)[0]
                print("window_state_keeper: ready", flush=True)
            continue
        if wm_state is None or kind not in (MAP_NOTIFY, UNMAP_NOTIFY):
            continue  # errors (a window already gone) and other events
        event, window = struct.unpack_from("<II", packet, 4)
        if event != root:
            continue
        if kind == MAP_NOTIFY and packet[12]:
            continue  # override-redirect: menus and tips, never left to a manager
        state = NORMAL_STATE if kind == MAP_NOTIFY else WITHDRAWN_STATE
        connection.sendall(struct.pack("<BBHIIIBxxxIII", 18, 0, 8, window, wm_state, wm_state,
                                       32, 2, state, 0))


if __name__ == "__main__":
    main()
