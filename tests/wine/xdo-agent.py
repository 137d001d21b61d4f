#!/usr/bin/env python3
"""Carries out xdotool requests of the Windows tests, which cannot start Linux programs.

A test writes REQUESTS/NAME.req holding xdotool's arguments, one per line; the agent runs
xdotool on the tests' display and answers in REQUESTS/NAME.out (its output, then "exit=STATUS"
last). Requests are taken in the order of their names' numbers, a few milliseconds after they
arrive: a test makes thousands of them.

    xdo-agent.py REQUESTS DISPLAY
"""
import os
import subprocess
import sys
import time


def order(name):
    # NAME is PROCESS-SEQUENCE: one test's requests in the order it made them.
    process, _, sequence = name[: -len(".req")].partition("-")
    return (process, int(sequence) if sequence.isdigit() else 0)


def main():
    folder, display = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    environment = dict(os.environ, DISPLAY=display)
    while True:
        requests = sorted((n for n in os.listdir(folder) if n.endswith(".req")), key=order)
        for name in requests:
            request = os.path.join(folder, name)
            with open(request, "rb") as text:
                arguments = [line.rstrip(b"\r") for line in text.read().split(b"\n")]
            if arguments and arguments[-1] == b"":
                arguments.pop()  # the last line's end
            os.remove(request)
            done = subprocess.run([b"xdotool", *arguments], env=environment,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            answer = request[: -len(".req")] + ".out"
            with open(answer + ".tmp", "wb") as out:
                out.write(done.stdout.rstrip(b"\n") + b"\nexit=%d\n" % done.returncode)
            os.replace(answer + ".tmp", answer)
        if not requests:
            time.sleep(0.004)


if __name__ == "__main__":
    main()
