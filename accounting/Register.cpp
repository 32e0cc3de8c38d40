/*
 * Registers the accounting screens by calling each one's own register function in turn;
 * frmAccountSetup's, for example, gives the form registry a name and a factory. A new screen needs
 * its include and its call here.
 */
#include "accounting/frmKVTNoteCredit.h"
#include "accounting/frmAccountSetup.h"
#include "accounting/frmKVTCompany.h"
#include "accounting/frmKVTNoteDebit.h"
#include "accounting/frmKVTPayableEntry.h"
#include "accounting/frmPayment.h"
#include "accounting/frmKVTQueryAccount.h"
#include "accounting/frmKVTBankTrx.h"

// Called once at start by every program (app/registrations.cpp).
void torveka_register_accounting()
{
    accounting::registerDebitNoteScreen();
    accounting::registerPaymentDialog();
    accounting::registerCreditNoteScreen();
    accounting::registerPayableScreen();
    accounting::registerCompanyScreen();
    accounting::registerAccountSetupScreen();
    accounting::registerQueryAccountScreen();
    accounting::registerBankTrxScreen();
}
