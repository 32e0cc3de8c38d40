#!/usr/bin/python3
"""An SMTP server on the loopback for the tests (aiosmtpd): it takes every mail and
writes what it received into a folder, one JSON file per mail, for the test to read.

    smtp_sink.py --folder DIR [--tls starttls|implicit] [--login USER:PASSWORD]
                 [--auth-without-tls] [--refuse ADDRESS ...]

It prints "PORT <n>" once it listens on 127.0.0.1 port n, and runs until stopped.
With --tls it makes a certificate for 127.0.0.1 (DIR/cert.pem) that the client is told
to trust. With --login it offers AUTH and records who signed on; --auth-without-tls lets
a client authenticate without TLS, so that a test sees whether one tried. A recipient
named by --refuse is refused with 550.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Sink:
    def __init__(self, folder, refused):
        self.folder = folder
        self.refused = {r.lower() for r in refused}
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        body = b""
        attachments = []
        for part in message.walk():
            if part.is_multipart():
                continue
            if part.get_content_disposition() == "attachment":
                attachments.append({
                    "filename": part.get_filename() or "",
                    "content_type": part.get_content_type(),
                    "content": base64.b64encode(part.get_payload(decode=True) or b"").decode(),
                })
            elif part.get_content_type() == "text/plain" and not body:
                body = part.get_payload(decode=True) or b""
        login = session.auth_data
        if isinstance(login, LoginPassword):
            login = login.login
        if isinstance(login, bytes):
            login = login.decode()
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": bool(session.ssl) or server.transport.get_extra_info("sslcontext") is not None,
            "login": login if session.authenticated else None,
            "subject": str(message["subject"] or ""),
            "from": str(message["from"] or ""),
            "to": str(message["to"] or ""),
            "body": base64.b64encode(body).decode(),
            "attachments": attachments,
            "raw": base64.b64encode(raw).decode(),
        }
        self.count += 1
        path = os.path.join(self.folder, "%04d.json" % self.count)
        with open(path + ".tmp", "w") as f:
            json.dump(record, f)
        os.replace(path + ".tmp", path)
        return "250 Message accepted for delivery"


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--tls", choices=["starttls", "implicit"])
    parser.add_argument("--login")
    parser.add_argument("--auth-without-tls", action="store_true")
    parser.add_argument("--refuse", nargs="*", default=[])
    args = parser.parse_args()

    context = make_certificate(args.folder) if args.tls else None
    user, _, password = (args.login or "").partition(":")

    def authenticator(server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword):
            ok = auth_data.login.decode() == user and auth_data.password.decode() == password
            return AuthResult(success=ok, handled=False, auth_data=auth_data.login.decode() if ok else None)
        return AuthResult(success=False, handled=False)

    sink = Sink(args.folder, args.refuse)

    def factory():
        # Under TLS from the start the server sees no STARTTLS, yet the line is encrypted.
        kwargs = dict(hostname="sink.localdomain", decode_data=False, auth_required=False,
                      auth_require_tls=not args.auth_without_tls and args.tls != "implicit")
        if args.login:
            kwargs["authenticator"] = authenticator
        if args.tls == "starttls":
            kwargs["tls_context"] = context
        return SMTP(sink, **kwargs)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        factory, host="127.0.0.1", port=0, ssl=context if args.tls == "implicit" else None))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
