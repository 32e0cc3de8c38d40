-- A user's newest open sign-on of a module is looked up by user and module, newest first.
CREATE INDEX user_login_history_by_user ON user_login_history (user_id, module_code, history_id);
