' Walks the step-by-step set-up and sends all seven requests. Arguments: port, PKCS#11 module, PIN, message.
Option Explicit
Dim client, port, text, session, number, message, document

port = WScript.Arguments(0)
Set client = CreateObject("sorvin.Class1")
client.doSetServiceData "https", "localhost", port, "/service", ""
client.doSetTraderData "HR1&2", "NCTS", "Kelo <5>"

client.setPKCS11dll WScript.Arguments(1)
client.openPKCS11Storage
WScript.Echo "slots: " & client.getSlotCount()
text = "stale"
client.getSlots text
WScript.Echo "lines: " & UBound(Split(text, " (token present)" & vbCrLf)) & " " & Left(text, 7)
client.getSlotInfo 0, text
WScript.Echo "first: " & Left(text, 7)
client.SetActiveSlot 1
client.doGetClientSession session
WScript.Echo "no session: " & CInt(session Is Nothing)
client.OpenSession
client.doGetClientSession session
WScript.Echo "no session: " & CInt(session Is Nothing)
WScript.Echo "PIN needed: " & CInt(client.IsPinNeeded())
client.SetPin WScript.Arguments(2)
WScript.Echo "same PIN: " & CInt(client.GetPin() = WScript.Arguments(2))
WScript.Echo "result: " & TypeName(client.Login())
session.Logout
session.Login 0, client.GetPin()
client.GetCertificates text
WScript.Echo "certificates: " & Replace(text, vbCr, "|")
number = "2"
client.SetSSLCertificate number

message = WScript.Arguments(3)
client.doEcho message, text
WScript.Echo text & ", inputs: " & TypeName(number) & " " & Len(message)
client.dolistMsgBox "c-1", "N", text
client.dolistMsgBox "", "", text
client.dolistSentDocuments " ", text
client.dolistSentDocuments "", text
client.dogetDocument "u-1", text
client.dogetSentDocument "u-2", text
client.doacknowledge 3, text

' Every byte comes in as a character, and goes out again: the upper half as text, then all as a document.
client.doSetServiceData "https", "localhost", port, "/bytes", ""
client.dogetDocument "", document
client.doSetServiceData "https", "localhost", port, "/service", ""
client.doEcho Mid(document, 129), text
client.dosendDocument Space(600) & document & vbCrLf, text
WScript.Echo text
client.doUnSetup
