#pragma once
// Checks a JSON file against a JSON Schema (draft 7) with Debian's
// python3-jsonschema, the validator the services' own tooling uses.
#include <QProcess>
#include <QString>

struct TSchemaCheck {
    // false when /usr/bin/python3 or its jsonschema module is missing
    bool Available = false;
    // the validator's messages, one a line; empty when the file validates
    QString Errors;
};

inline TSchemaCheck CheckAgainstSchema(const QString &SchemaPath, const QString &DocumentPath)
{
    // NaN and Infinity are no JSON: refused while reading, not let through
    // as numbers
    static const char Script[] = R"(import json, sys
try:
    import jsonschema
except ImportError:
    sys.exit(3)
def refuse(name):
    raise ValueError("not JSON: " + name)
with open(sys.argv[1]) as f:
    schema = json.load(f)
jsonschema.Draft7Validator.check_schema(schema)
try:
    with open(sys.argv[2]) as f:
        document = json.load(f, parse_constant=refuse)
except ValueError as error:
    print(error)
    sys.exit(1)
errors = [e.message for e in jsonschema.Draft7Validator(schema).iter_errors(document)]
print("\n".join(errors))
sys.exit(1 if errors else 0)
)";
    TSchemaCheck Check;
    QProcess Python;
    Python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(Script), SchemaPath, DocumentPath});
    if (!Python.waitForFinished(60000) || Python.exitStatus() != QProcess::NormalExit
        || Python.exitCode() == 3)
        return Check;
    Check.Available = true;
    if (Python.exitCode() != 0) {
        Check.Errors = QString::fromUtf8(Python.readAllStandardOutput() + Python.readAllStandardError()).trimmed();
        if (Check.Errors.isEmpty())
            Check.Errors = QStringLiteral("the validator failed without a message");
    }
    return Check;
}
