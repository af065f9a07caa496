"""A small client of Chromium's DevTools protocol, on Python's standard library.

Speaks just enough WebSocket (RFC 6455: client frames masked, text frames,
fragments, ping and close) to send commands and read their answers. Every
wait has a deadline, and a command that gets no answer in time is an error.
"""

import base64
import http.client
import json
import os
import socket
import struct
import time
import urllib.parse


class DevToolsError(Exception):
    pass


class _WebSocket:
    def __init__(self, url, timeout):
        parts = urllib.parse.urlsplit(url)
        self._sock = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
            "Upgrade: websocket\r\nConnection: Upgrade\r\n"
            f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self._sock.sendall(request.encode())
        self._buffer = b""
        head = self._read_until(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise DevToolsError("the browser refused the WebSocket: " + head.decode(errors="replace"))

    def _read_until(self, mark):
        while mark not in self._buffer:
            self._fill()
        head, self._buffer = self._buffer.split(mark, 1)
        return head

    def _fill(self):
        chunk = self._sock.recv(1 << 16)
        if not chunk:
            raise DevToolsError("the browser closed the connection")
        self._buffer += chunk

    def _read(self, count):
        while len(self._buffer) < count:
            self._fill()
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def send_text(self, text):
        payload = text.encode()
        header = bytearray([0x81])
        if len(payload) < 126:
            header.append(0x80 | len(payload))
        elif len(payload) < 1 << 16:
            header.append(0x80 | 126)
            header += struct.pack(">H", len(payload))
        else:
            header.append(0x80 | 127)
            header += struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self._sock.sendall(bytes(header) + mask + masked)

    def receive_text(self, timeout):
        """The next whole text message; None when none came in time."""
        self._sock.settimeout(timeout)
        message = b""
        try:
            while True:
                first, second = self._read(2)
                length = second & 0x7F
                if length == 126:
                    (length,) = struct.unpack(">H", self._read(2))
                elif length == 127:
                    (length,) = struct.unpack(">Q", self._read(8))
                payload = self._read(length)
                opcode = first & 0x0F
                if opcode == 0x8:
                    raise DevToolsError("the browser closed the WebSocket")
                if opcode == 0x9:  # ping: answered with a pong, masked as a client must
                    mask = os.urandom(4)
                    self._sock.sendall(bytes([0x8A, 0x80 | len(payload)]) + mask +
                                       bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))
                    continue
                if opcode in (0x1, 0x0):
                    message += payload
                    if first & 0x80:
                        return message.decode()
        except socket.timeout:
            return None

    def close(self):
        self._sock.close()


class Page:
    """One page target of the browser at 127.0.0.1:port."""

    def __init__(self, port, timeout=30):
        self._timeout = timeout
        target = self._first_page(port)
        self._ws = _WebSocket(target["webSocketDebuggerUrl"], timeout)
        self._next_id = 0

    def _first_page(self, port):
        deadline = time.monotonic() + self._timeout
        while True:
            try:
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
                connection.request("GET", "/json/list")
                targets = json.loads(connection.getresponse().read())
                pages = [t for t in targets if t.get("type") == "page"]
                if pages:
                    return pages[0]
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
                connection.request("PUT", "/json/new?about:blank")
                connection.getresponse().read()
            except (OSError, ValueError):
                pass
            if time.monotonic() > deadline:
                raise DevToolsError("the browser offers no page to drive")
            time.sleep(0.2)

    def call(self, method, **params):
        self._next_id += 1
        ident = self._next_id
        self._ws.send_text(json.dumps({"id": ident, "method": method, "params": params}))
        deadline = time.monotonic() + self._timeout
        while True:
            left = deadline - time.monotonic()
            text = self._ws.receive_text(max(left, 0.01)) if left > 0 else None
            if text is None:
                raise DevToolsError(f"no answer to {method} within {self._timeout} s")
            message = json.loads(text)
            if message.get("id") != ident:
                continue  # an event, or the answer to an abandoned command
            if "error" in message:
                raise DevToolsError(f"{method}: {message['error'].get('message')}")
            return message.get("result", {})

    def evaluate(self, expression):
        """The value of a JavaScript expression (a promise is awaited)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise DevToolsError(f"{expression[:60]}...: {text}")
        return result["result"].get("value")

    def wait_for(self, expression, what, timeout):
        """Polls a JavaScript expression until it is true; its last value otherwise."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except DevToolsError as error:  # a page still loading has no context yet
                value, last_error = None, error
            else:
                last_error = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise DevToolsError(f"{what}: not so within {timeout} s"
                                    + (f" ({last_error})" if last_error else ""))
            time.sleep(0.1)

    def press(self, code, key, key_code, text=""):
        """A real key press and release, as the keyboard sends them. The game
        counts a key tapped between two passes, so no pause is needed."""
        for kind in ("keyDown" if text else "rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, code=code, key=key,
                      windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code,
                      text=text if kind == "keyDown" else "")

    def screenshot(self, x, y, width, height):
        result = self.call("Page.captureScreenshot", format="png",
                           clip={"x": x, "y": y, "width": width, "height": height, "scale": 1})
        return base64.b64decode(result["data"])

    def close(self):
        self._ws.close()
