#pragma once
// What the customer procedures offer the other areas: the documents that name a
// customer. A customer that any of them still names is not deleted. Areas whose
// documents name customers (orders, deliveries ...) register their table from their
// registration function; stock held for a customer as its owner is registered here.

#include <QString>

namespace server::procedures {

struct CustomerReference {
    QString table;          // a table of our own schema
    QString clientColumn;   // the column holding the client
    QString customerColumn; // the column holding the customer
    QString what;           // how the refusal names the documents ("open sales orders")
    // An extra condition on the table's rows, our own SQL without binds (for instance
    // "status <> 'CLOSED'"); empty for every row.
    QString condition;
};

// Registers (or replaces, by table and customer column) one kind of document naming
// customers.
void registerCustomerReference(const CustomerReference& reference);

// The supplier screen's save and delete (parties_directory.cpp); called by registerParties.
void registerPartiesDirectory();
// The client profile screen's procedures (clients.cpp); called by registerParties.
void registerClientProfiles();

} // namespace server::procedures
